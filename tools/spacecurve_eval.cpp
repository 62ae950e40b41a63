// spacecurve-eval: the program's expression evaluator on the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/misreadings.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"
#include "tools/usage.h"

namespace {

const char kUsage[] =
    "Usage: spacecurve-eval [--var NAME=VALUE]... [--explain] [EXPR]\n"
    "       spacecurve-eval --help | --version\n"
    "Evaluates EXPR with spacecurve's evaluator and prints its value, or\n"
    "'error: MESSAGE' / 'fault: TEXT' (exit status 1). Without EXPR, reads one\n"
    "expression per line from standard input and prints one line for each.\n"
    "NAME is one of X Y Z T J R S C N; all are 0 unless set.\n"
    "--explain also prints, under each result, every part of the expression that is\n"
    "read other than as written ('2t' is 2, a letter that names nothing is 1e-20).\n";

int Usage(const std::string& problem) {
  return tools::UsageError("spacecurve-eval", problem);
}

bool SetVariable(calcul::TCalcul& calc, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq != 1) return false;
  const char name = static_cast<char>(std::toupper(static_cast<unsigned char>(assignment[0])));
  const std::string text = assignment.substr(2);
  int errorPos = 0;
  double value = 0;
  try {
    value = rtl::TextToReal(text, errorPos);
  } catch (const rtl::EMathError&) {
    return false;
  }
  if (errorPos != 0 || text.empty()) return false;
  const calcul::TVariable* variable = calcul::VariableOf(name);
  if (!variable) return false;
  if (variable->field) {
    calc.*variable->field = value;
    return true;
  }
  if (value == static_cast<std::int32_t>(value) && value >= -2147483648.0 &&
      value <= 2147483647.0) {
    calc.VarN = static_cast<std::int32_t>(value);
    return true;
  }
  return false;
}

bool explain = false;

// Under a result, with --explain: what the text is read as where that is not what it says.
void Explain(const std::string& cp1250) {
  if (!explain) return;
  for (const calcul::TMisreading& m : calcul::Misreadings(cp1250))
    std::printf("note: %s\n", rtl::Cp1250ToUtf8(calcul::HintText(m)).c_str());
}

// One result line; true on success.
bool EvaluateLine(const calcul::TCalcul& calc, const std::string& expression) {
  double value = 0;
  std::string message;
  const std::string text = rtl::Utf8ToCp1250(expression);
  try {
    calc.Evaluate(text, value, message);
  } catch (const rtl::EMathError& fault) {
    std::printf("fault: %s\n", fault.what());
    Explain(text);
    return false;
  }
  if (!message.empty()) {
    std::printf("error: %s\n", message.c_str());
    Explain(text);
    return false;
  }
  std::printf("%.17g\n", value);
  Explain(text);
  return true;
}

// Far longer than any text the evaluator takes (it refuses more than about 1,500 bytes), so a
// line cut here is refused just as the whole line would be.
constexpr size_t kLineLimit = 64 * 1024;

// One line of standard input without its end; a longer line is read to its end but only its
// first kLineLimit + 1 bytes are kept. False at the end of the input.
bool ReadLine(std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::getchar()) != EOF) {
    any = true;
    if (c == '\n') return true;
    if (line.size() <= kLineLimit) line.push_back(static_cast<char>(c));
  }
  return any;
}

// A result that could not be written is a failure, not a silent success.
int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "spacecurve-eval: cannot write the results: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  calcul::TCalcul calc;
  std::vector<std::string> expressions;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return Finish(0);
    }
    if (arg == "--version") {
      std::puts("spacecurve-eval " SPACECURVE_VERSION);
      return Finish(0);
    }
    if (arg == "--explain") {
      explain = true;
      continue;
    }
    if (arg == "--var") {
      if (i + 1 >= argc) return Usage("--var needs NAME=VALUE");
      if (!SetVariable(calc, argv[++i]))
        return Usage("bad variable setting: " + std::string(argv[i]));
    } else if (arg.rfind("--var=", 0) == 0) {
      if (!SetVariable(calc, arg.substr(6))) return Usage("bad variable setting: " + arg.substr(6));
    } else if (arg == "--") {
      for (++i; i < argc; ++i) expressions.push_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      const std::string name = arg.substr(0, arg.find('='));
      return Usage(name == "--help" || name == "--version" || name == "--explain"
                       ? name + " takes no value"
                       : "unknown option " + name);
    } else {
      expressions.push_back(arg);
    }
  }
  if (expressions.size() > 1) return Usage("give one expression, or none to read standard input");
  if (expressions.size() == 1) return Finish(EvaluateLine(calc, expressions[0]) ? 0 : 1);
  std::string line;
  while (ReadLine(line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EvaluateLine(calc, line);
    if (std::ferror(stdout)) break;
  }
  return Finish(0);
}
