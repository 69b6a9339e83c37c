// Reminders on the desktop: the game schedules them in its data folder; they are shown
// after it has quit, by `pinfall --deliver-reminders`, never while a game runs there.
#pragma once

#include <string>

namespace reminders {

// Shows the reminders of `dataDir` that are due, unless a game holds the folder. With
// `wait`, keeps going until none is left, sleeping until the next one falls due (a game
// started meanwhile reschedules or cancels them, which the next look sees).
int Deliver(const std::string& dataDir, bool wait);

// After the window closes: starts a detached deliverer when a reminder is pending and the
// desktop has a notification service.
void StartWaiter(const char* executable, const std::string& dataDir);

}  // namespace reminders
