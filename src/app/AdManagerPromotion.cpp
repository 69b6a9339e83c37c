// The app manager's part in the cross-promotion: the feed's address.
#include "app/AdManager.h"

std::string AdManager::MenuAdUrlFor(GameCategory category, const std::string& storageHost) {
  static const char* kFeeds[] = {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Other"};
  int i = static_cast<int>(category);
  if (i < 0 || i >= 8) return "";
  return storageHost + "PromotionXmls/" + kFeeds[i] + ".xml";
}
