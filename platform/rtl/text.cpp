#include "platform/rtl/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace rtl {

char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// One conversion through iconv; an input sequence the target lacks is replaced by `bad` and
// skipped, so no input stops the conversion.
std::string Convert(const char* to, const char* from, std::string_view in, const char* bad,
                    bool utf8Input) {
  // Both code pages are ASCII below 128: most texts (every expression typed in English) pass
  // as they are, without opening a converter.
  if (std::all_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
    return std::string(in);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out;
  std::string buffer(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      out += bad;  // EILSEQ or EINVAL: an unmappable or broken sequence
      size_t skip = utf8Input ? Utf8Length(static_cast<unsigned char>(*src)) : 1;
      if (skip > srcLeft) skip = srcLeft;
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8ToCp1250(std::string_view utf8) {
  return Convert("CP1250", "UTF-8", utf8, "?", true);
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  // Five bytes are unassigned in Windows-1250; they show as U+FFFD.
  return Convert("UTF-8", "CP1250", cp1250, "\xEF\xBF\xBD", false);
}

std::string FillMarks(std::string_view format, std::initializer_list<std::string> args) {
  const std::string* const values = args.begin();
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
      const auto n = static_cast<size_t>(format[i + 1] - '1');
      if (n < args.size()) {
        out.append(values[n]);
        ++i;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace rtl
