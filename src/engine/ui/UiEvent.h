// A list of listeners that UI elements call (a button's click, an input field's edit).
// Listeners are wired by code at run time, so a copied element starts with none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  // Names one added listener for RemoveListener.
  using Token = uint64_t;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  Token AddListener(Listener fn) {
    Token t = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{t, std::move(fn), true}));
    return t;
  }
  // Returns false when no listener has this token.
  bool RemoveListener(Token t) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->token == t) {
        entries_[i]->live = false;
        entries_.erase(entries_.begin() + long(i));
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  // Calls the listeners in the order they were added. A listener removed by an earlier one
  // is not called; one added during the call waits for the next.
  void Invoke(Args... args) {
    std::vector<std::shared_ptr<Entry>> now = entries_;
    for (auto& e : now)
      if (e->live) e->fn(args...);
  }

 private:
  struct Entry {
    Token token;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
