#include "board/card_token_builder.h"

#include <map>

#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {
std::map<std::string, CardTokenParts::Adder>& Adders() {
  static std::map<std::string, CardTokenParts::Adder> adders;
  return adders;
}
}  // namespace

void CardTokenParts::Add(const std::string& name, Adder adder) { Adders()[name] = std::move(adder); }
void CardTokenParts::Remove(const std::string& name) { Adders().erase(name); }
void CardTokenParts::Clear() { Adders().clear(); }
void CardTokenParts::Apply(engine::GameObject* token) {
  for (auto& [name, adder] : Adders())
    if (adder) adder(token);
}

engine::GameObject* BuildCardToken(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Card Token", parent);
  root->AddComponent<OneCardManager>();
  CardTokenParts::Apply(root);
  return root;
}

void RegisterCardTokenTemplate() {
  if (!engine::Templates::IsRegistered(CARD_TOKEN_TEMPLATE))
    engine::Templates::Register(CARD_TOKEN_TEMPLATE, [] { return BuildCardToken(nullptr); });
}

engine::GameObject* MakeCardToken(engine::Transform* parent) {
  RegisterCardTokenTemplate();
  return engine::Instantiate(CARD_TOKEN_TEMPLATE, parent);
}

HandVisual* BuildHandVisual(engine::Transform* parent, HeroVisual*, AreaPosition, const std::string& name, int) {
  return engine::GameObject::Create(name, parent)->AddComponent<HandVisual>();
}
