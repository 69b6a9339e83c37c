// Copies of the saved settings to lasting storage that run one at a time. A copy takes the
// files as they are when it starts, so writes made while one runs need one more after it;
// any number of them share that one.
#pragma once

namespace engine {

class SyncQueue {
 public:
  // A write was committed. True: start a copy now; false: one is running and another is
  // now queued behind it.
  bool Request() {
    if (running_) return !(again_ = true);
    return running_ = true;
  }
  // The running copy has finished. True: start the queued one now.
  bool Done() {
    running_ = again_;
    again_ = false;
    return running_;
  }
  bool running() const { return running_; }

 private:
  bool running_ = false;
  bool again_ = false;
};

}  // namespace engine
