// Settings the game leaves to us, in content/settings.json: the store's web address, the
// app's package identifier, its game category, the level map's promotion links and the
// privacy and terms addresses. A missing or damaged file, or a damaged entry, falls back
// to the built-in value with a logged warning; reading never fails.
#pragma once

#include <string>
#include <vector>

#include "base/AdManagerLink.h"

class AppSettings {
 public:
  std::string storeWebAddress = "https://play.google.com";
  std::string packageIdentifier = "com.example.pinfall";
  AdManagerLink::GameCategory gameCategory = AdManagerLink::GameCategory::Casual;
  // Store pages of other apps: three apps, each listed twice (first, second, third, first,
  // second, third).
  std::vector<std::string> adLinks;
  std::string privacyPolicyUrl = "https://www.example.com/Privacy-Policy.html";
  std::string termsOfServiceUrl = "https://www.example.com/Terms-of-Service.html";
  // The welcome page's own privacy page, the maker's developer page in the store and its
  // four social pages.
  std::string welcomePrivacyPolicyUrl = "https://www.example.com/PrivacyPolicy.html";
  std::string developerPageUrl = "https://play.google.com/store/apps/developer?id=Pinfall";
  std::string facebookPageUrl = "https://www.example.com/pinfall/facebook";
  std::string youtubeChannelUrl = "https://www.example.com/pinfall/videos";
  std::string twitterPageUrl = "https://www.example.com/pinfall/twitter";
  std::string instagramPageUrl = "https://www.example.com/pinfall/instagram";
  // The storage hosts of the remote configuration, each ending in "/": the common
  // document and the promotion feeds on the first, the per-app documents on the second.
  // $PINFALL_REMOTE_URL (the executable's --remote-url) puts both on one address.
  std::string storageHost = "https://storage.pinfall.invalid/";
  std::string appConfigHost = "https://apps.pinfall.invalid/";

  // storageHost + "allcomman.xml".
  std::string CommonDocumentUrl() const;
  // appConfigHost + packageIdentifier + ".xml".
  std::string PerAppDocumentUrl() const;

  // The settings file, read on first use and kept for the run.
  static const AppSettings& Get();
  // A settings text laid over the built-in values. Each problem keeps the built-in value
  // of what it concerns and adds a line to `warnings`.
  static AppSettings FromText(const std::string& text, std::vector<std::string>* warnings = nullptr);
  // The next Get reads the file again.
  static void ResetStatics();
};
