/*
 * Keeps the sketch's history as two stacks of whole before-and-after sketches and turns field
 * names into the words a person reads. Each new sketch is compared with the recorded one, and the
 * difference either extends the newest done step or becomes a step of its own. Undo moves the
 * newest done step onto the undone stack, Redo moves it back, and both set the recorded sketch,
 * from which the next difference is measured. A new change empties the undone stack, so the two
 * stacks together stay within the limit on steps.
 */
#include "document/history.h"

#include <cstring>
#include <utility>

#include "platform/rtl/words.h"

namespace document {

// Names come out in the order of kSketchFields, so two results can be compared with == as Record
// does. Values are compared as text: a number written differently counts as a change.
std::vector<std::string> ChangedFields(const scene::TSketch& a, const scene::TSketch& b) {
  std::vector<std::string> fields;
  for (const scene::TSketchField& f : scene::kSketchFields)
    if (f.text.Of(a) != f.text.Of(b)) fields.emplace_back(f.name);
  return fields;
}

std::string THistory::FieldLabel(const std::string& name) {
  static const std::pair<const char*, const char*> kLabels[] = {{"x", "x(r,s)="},
                                                                {"y", "y(r,s)="},
                                                                {"z", "z(r,s)="},
                                                                {"t1", "t from"},
                                                                {"t2", "t to"},
                                                                {"x1", "Scale x from"},
                                                                {"x2", "Scale x to"},
                                                                {"y1", "Scale y"},
                                                                {"alpha", "Horizontal angle"},
                                                                {"beta", "Vertical angle"},
                                                                {"adaptive", "Adaptive sampling"},
                                                                {"t0", "Point t0"},
                                                                {"frame", "Moving frame"},
                                                                {"circle", "Osculating circle"},
                                                                {"labels", "Labels and ticks"},
                                                                {"colour-by", "Colour"},
                                                                {"arrows", "Direction arrows"},
                                                                {"smooth", "Smooth picture"},
                                                                {"r", "Parameter r"},
                                                                {"s", "Parameter s"},
                                                                {"c", "Parameter c"},
                                                                {"j", "Parameter j"},
                                                                {"n", "Parameter n"},
                                                                {"r-min", "r from"},
                                                                {"r-max", "r to"},
                                                                {"s-min", "s from"},
                                                                {"s-max", "s to"},
                                                                {"c-min", "c from"},
                                                                {"c-max", "c to"},
                                                                {"j-min", "j from"},
                                                                {"j-max", "j to"},
                                                                {"n-min", "n from"},
                                                                {"n-max", "n to"},
                                                                {"family", "Family"},
                                                                {"family-size", "Family size"},
                                                                {"points", "Points"},
                                                                {"tube", "Tube radius"},
                                                                {"projection", "Perspective"},
                                                                {"distance", "Eye's distance"},
                                                                {"derived", "Derived curves"},
                                                                {"sphere", "Osculating sphere"}};
  // These labels go back untranslated, unlike the further curves' names below. The match is on the
  // whole name, so "y.2" does not stop at "y".
  for (const auto& [field, label] : kLabels)
    if (name == field) return label;
  // A further curve's ("y.2"), already in the person's language: the number is no source text.
  static const std::pair<const char*, const char*> kCurveParts[] = {
      {"x", "x(t)"},        {"y", "y(t)"},        {"z", "z(t)"},
      {"t1", "t from"},     {"t2", "t to"},       {"colour", "colour"},
      {"hidden", "hidden"}, {"points", "points"}, {"derived", "derived curves"}};
  const size_t dot = name.find('.');
  // For "y.2" the dot is at 1, the part before it matches "y", and "2" and the translated "y(t)"
  // fill the pattern: "Curve 2: y(t)" before translation.
  if (dot != std::string::npos)
    for (const auto& [part, label] : kCurveParts)
      if (name.compare(0, dot, part) == 0 && dot == std::strlen(part))
        return rtl::Tr("Curve %1: %2", {name.substr(dot + 1), rtl::Tr(label)});
  // A name in neither table comes back unchanged, so a field without a label still gives its step
  // a name.
  return name;
}

std::string THistory::StepName(const std::vector<std::string>& fields,
                               const std::string& gestureName) {
  if (fields.size() == 1) return FieldLabel(fields.front());
  return gestureName.empty() ? std::string("Changes") : gestureName;
}

THistory::THistory(const scene::TSketch& start, TClock clock)
    : clock_(std::move(clock)), recorded_(start) {}

// An empty clock, the constructor's default, means the steady clock; a given one lets the caller
// decide when a run of changes ends.
std::chrono::steady_clock::time_point THistory::Now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void THistory::Reset(const scene::TSketch& sketch) {
  recorded_ = sketch;
  done_.clear();
  undone_.clear();
}

void THistory::Record(const scene::TSketch& now, const std::string& gestureName, int gesture) {
  std::vector<std::string> fields = ChangedFields(recorded_, now);
  if (fields.empty()) {
    // No step is made, but the recorded sketch takes the new y2, so the next step's `before`
    // carries it.
    recorded_.y2 = now.y2;
    return;
  }
  const auto at = Now();
  // Cleared only once a real change is known: recording the very sketch that Undo just returned
  // leaves Redo available.
  undone_.clear();
  if (!done_.empty()) {
    TStep& last = done_.back();
    const bool sameGesture = gesture != 0 && last.gesture == gesture;
    // The time is measured from the step's latest change, not its first: changes of one field at
    // 0, 600 and 1200 ms all join, since each gap is within 700 ms.
    const bool sameRun = gesture == 0 && last.gesture == 0 && fields.size() == 1 &&
                         last.fields == fields && at - last.at <= kRun;
    if (sameGesture || sameRun) {
      last.after = now;
      last.at = at;
      // Compared with the step's own start, not with the previous change. A gesture that moves
      // alpha, then beta, then puts alpha back ends with beta alone, and its name follows.
      last.fields = ChangedFields(last.before, now);
      if (last.fields.empty()) {
        done_.pop_back();  // back where it started: no step at all
      } else {
        last.name = StepName(last.fields, gestureName);
      }
      recorded_ = now;
      return;
    }
  }
  TStep step;
  step.fields = std::move(fields);
  // Named from step.fields, because `fields` was moved from on the line before.
  step.name = StepName(step.fields, gestureName);
  step.before = recorded_;
  step.after = now;
  step.gesture = gesture;
  step.at = at;
  done_.push_back(std::move(step));
  // One removal is enough, as a call adds at most one step: 201 becomes 200. The oldest goes, so
  // Undo then stops at a later sketch than the starting one.
  if (done_.size() > kMostSteps) done_.pop_front();
  recorded_ = now;
}

void THistory::Seal() {
  if (done_.empty()) return;
  // Neither joining test accepts -1 for a caller that passes 0 or a positive gesture, so callers
  // must keep -1 out of their own numbers.
  done_.back().gesture = -1;
  done_.back().at = {};
}

std::string THistory::UndoName() const {
  return done_.empty() ? std::string() : done_.back().name;
}

std::string THistory::RedoName() const {
  return undone_.empty() ? std::string() : undone_.back().name;
}

scene::TSketch THistory::Undo() {
  if (done_.empty()) return recorded_;
  TStep step = std::move(done_.back());
  done_.pop_back();
  // Taken before the step is moved away on the next line. The step keeps both sketches, so Redo
  // can use its `after`.
  recorded_ = step.before;
  undone_.push_back(std::move(step));
  return recorded_;
}

scene::TSketch THistory::Redo() {
  if (undone_.empty()) return recorded_;
  // The last step undone is the first redone: after undoing B and then A, Redo brings back A, then
  // B.
  TStep step = std::move(undone_.back());
  undone_.pop_back();
  recorded_ = step.after;
  // Undone again, it is a step of its own: it does not join the next one.
  step.gesture = -1;
  step.at = {};
  // No trimming is needed here: a redone step came from this same stack, and Record empties the
  // undone ones whenever it adds a step.
  done_.push_back(std::move(step));
  return recorded_;
}

}  // namespace document
