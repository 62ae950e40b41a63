// Texts built to be slow: chains of whole powers, powers near magnitude 1, factorials, deep
// nesting and long operator chains, each within the evaluator's 254 coded characters.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// `unit` repeated, joined by `glue`, as long as the text stays within `limit` characters.
inline std::string Repeat(const std::string& unit, const std::string& glue, size_t limit = 250) {
  std::string text = unit;
  while (text.size() + glue.size() + unit.size() <= limit) text += glue + unit;
  return text;
}

inline std::string Nest(const std::string& open, const std::string& inner, const std::string& close,
                        size_t depth) {
  std::string text;
  for (size_t k = 0; k < depth; ++k) text.append(open);
  text.append(inner);
  for (size_t k = 0; k < depth; ++k) text.append(close);
  return text;
}

inline const std::vector<std::pair<std::string, std::string>>& WorstCases() {
  static const std::vector<std::pair<std::string, std::string>> all = {
      {"power_chain_of_one", Repeat("^9999", "").insert(0, 1, '1')},
      {"powers_near_one", Repeat("1.0001^9999", "+")},
      {"inverse_powers_near_one", Repeat("0.99999^(0-9999)", "+")},
      {"power_chain_near_one", Repeat("^999", "").insert(0, "1.00000001")},
      {"whole_powers_of_t", Repeat("(T+1)^2147483647", "*")},
      {"longest_step_by_step", Repeat("1.0001^32", "+")},
      {"longest_step_by_step_of_t", Repeat("T^32", "+")},
      {"shortest_extended_powers_of_t", Repeat("T^33", "+")},
      {"factorials", Repeat("FA(170)/FA(170)", "+")},
      {"factorial_powers", Repeat("FA(20)^64", "/")},
      {"deep_nesting", Nest("(", "T", ")", 125)},
      {"nested_functions", Nest("SIN(", "T", ")", 84)},
      {"nested_arcs", Nest("ARCTAN(", "T", ")", 84)},
      {"long_sum", Repeat("T", "+", 253)},
      {"long_quotient", Repeat("T", "/", 253)},
  };
  return all;
}

// The slowest of them in the plot's benchmark: fails at no t and costs the most per call.
inline std::string SlowestText() {
  return Repeat("1.0001^9999", "+");
}

}  // namespace bench
