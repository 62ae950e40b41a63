// The program's start under a locale whose decimal separator is a comma: Qt takes the user's
// locale for the C library, and the numbers the program writes (tick labels, totals, the t of a
// message) must still be written as its boxes and the render tool write them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/platform.h"

namespace {

// A comma locale, made for this run where the system has none installed; empty when neither
// can be had.
std::string CommaLocale(const std::filesystem::path& folder) {
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      std::setlocale(LC_NUMERIC, "C");
      return name;
    }
  const std::string made = (folder / "cs_CZ.UTF-8").string();
  const std::string command = "localedef -i cs_CZ -f UTF-8 '" + made + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(made)) return {};
  setenv("LOCPATH", folder.c_str(), 1);
  if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) return {};
  std::setlocale(LC_NUMERIC, "C");
  return "cs_CZ.UTF-8";
}

TEST(Platform, WritesNumbersWithAPointWhateverTheLocale) {
  char folder[] = "/tmp/spacecurve-locale-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string comma = CommaLocale(folder);
  if (comma.empty()) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "no locale with a decimal comma can be had here";
  }
  setenv("LC_ALL", comma.c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "platform_tests";
  char* argv[] = {name, nullptr};
  {
    forms::TPlatform platform(argc, argv, "platform_tests", "");
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", 4.019);
    EXPECT_STREQ(text, "4.019");
    // The rest of the locale is the user's.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), comma.c_str());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
