// A usage error, told as command-line tools tell one: what is wrong, and where the help is.
#pragma once

#include <cstdio>
#include <string>

namespace tools {

// "PROGRAM: PROBLEM" and a line pointing to --help, on standard error; the exit status, 2.
inline int UsageError(const char* program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, problem.c_str(),
               program);
  return 2;
}

}  // namespace tools
