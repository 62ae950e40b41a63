#include "calcul/given.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace calcul {

namespace {

// The curves kept for their texts, the newest last, each with the number its texts carry.
struct TKept {
  std::uint64_t id;
  std::shared_ptr<const TGivenCurve> curve;
};
std::mutex keptLock;
std::vector<TKept> kept;
std::uint64_t lastId = 0;

constexpr const char* kCoordinates = "xyz";

}  // namespace

std::array<std::string, 3> GivenTexts(const std::shared_ptr<const TGivenCurve>& curve) {
  std::uint64_t id = 0;
  {
    const std::lock_guard<std::mutex> hold(keptLock);
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&curve](const TKept& k) { return k.curve == curve; });
    if (it != kept.end()) {
      // Read again: the newest now.
      id = it->id;
      std::rotate(it, it + 1, kept.end());
    } else {
      id = ++lastId;
      kept.push_back({id, curve});
    }
    std::size_t points = 0;
    for (const TKept& k : kept) points += k.curve->Points();
    // The oldest go first, never the one just asked for.
    while (kept.size() > 1 && points > kKeptGivenPoints) {
      points -= kept.front().curve->Points();
      kept.erase(kept.begin());
    }
  }
  std::array<std::string, 3> texts;
  for (int c = 0; c < 3; ++c)
    texts[static_cast<size_t>(c)]
        .append(1, '\x01')
        .append(std::to_string(id))
        .push_back(kCoordinates[c]);
  return texts;
}

std::array<std::string, 3> FailingTexts(const std::string& message) {
  // (Built by appending: g++ 12 warns falsely of a "..." + string.)
  std::string text("\x01!");
  text.append(message);
  return {text, text, text};
}

TGivenRead ReadGiven(const std::string& text) {
  TGivenRead read;
  if (text.size() >= 2 && text[1] == '!') {
    read.message = text.substr(2);
    return read;
  }
  std::uint64_t id = 0;
  size_t k = 1;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) id = id * 10 + (text[k] - '0');
  const char* coordinate =
      k + 1 == text.size() ? std::char_traits<char>::find(kCoordinates, 3, text[k]) : nullptr;
  if (coordinate) {
    read.coordinate = static_cast<int>(coordinate - kCoordinates);
    const std::lock_guard<std::mutex> hold(keptLock);
    for (const TKept& c : kept)
      if (c.id == id) read.curve = c.curve;
  }
  if (!read.curve) read.message = "the table of points is no longer loaded";
  return read;
}

}  // namespace calcul
