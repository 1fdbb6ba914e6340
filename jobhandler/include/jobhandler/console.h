#pragma once
// Lines for the person at the printer's console (the standard error of the
// program that hosts the job handler), beside what its log file keeps.
#include <string>

// Writes "job handler: <line>" in one piece, so lines of several threads
// never mix.
void SayOnConsole(const std::string& line);
