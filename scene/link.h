// A sketch as the fragment of a page's address: the fields that differ from their defaults, as
// `name=value` pairs joined by "&" (`x=3*cos(t)&alpha=45`), so that a copied link opens the same
// picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scene/curvefile.h"

namespace scene {

// The fragment of `sketch`, without the "#"; empty for the default sketch. Values are
// percent-encoded where a letter would end or break a pair.
std::string LinkFragment(const TSketch& sketch);

// Reads a fragment (with or without its "#") over the default sketch into `curve`. False with
// one message a field in `errors` when any pair does not read: then `curve` is left as it was,
// never half changed.
bool ReadLinkFragment(std::string_view fragment, TCurve& curve, std::vector<std::string>& errors);

}  // namespace scene
