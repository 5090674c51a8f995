#pragma once

#include <CLI/CLI.hpp>

namespace levelc {

/// `levelc solve MODE:ID`: finds a winning shot list for a packaged level and prints it with the figures.
void AddSolveCommand(CLI::App& app, int& code);

} // namespace levelc
