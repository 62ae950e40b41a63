#pragma once

#include <functional>

namespace forms {

// Anything that raises an event; handlers receive it as Sender and may ignore it.
class TObject {
 public:
  virtual ~TObject() = default;
};

using THandler = std::function<void(TObject* sender)>;

}  // namespace forms
