// The moving point's playing: where the point is after some seconds of a lap.
#pragma once

namespace document {

// t0 after `seconds` more of playing, a lap from t1 to t2 taking `lapSeconds`: from t2 it
// goes on from t1 again; a t0 outside [t1, t2] starts at t1. t2 must be above t1.
double PlayedT0(double t0, double t1, double t2, double seconds, double lapSeconds);

}  // namespace document
