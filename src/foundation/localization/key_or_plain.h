#pragma once
// The text of a field that carries a localization key beside its plain text: the key's text in
// the current language, or the plain text when no key is set (so an empty key with no plain text
// reads empty, never the key itself or a missing-key warning).

#include <string>

std::string KeyOrPlain(const std::string& key, const std::string& plain = std::string());
