#include "document/player.h"

#include <cmath>

namespace document {

double PlayedT0(double t0, double t1, double t2, double seconds, double lapSeconds) {
  if (!(t0 >= t1 && t0 <= t2)) t0 = t1;
  // By the clock, so that a slow frame does not slow the point; from t2 around to t1.
  return t1 + std::fmod(t0 - t1 + (t2 - t1) * seconds / lapSeconds, t2 - t1);
}

}  // namespace document
