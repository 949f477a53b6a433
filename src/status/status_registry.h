#pragma once
// The status registry's answers to the event records: a stack-removal record's caster and target
// ids. The battle installs them once when it is set up.

void InstallStatusRecordAnswers();
