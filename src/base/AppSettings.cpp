/*
 * Turns settings.json into one settings object that lives for the run. FromText starts from the
 * built-in values and overwrites an entry only once it has passed its check, so a bad entry costs
 * just itself and a warning. Get runs that once, lays the environment's address over the result,
 * logs the warnings and hands out the cached object until ResetStatics drops it.
 */
#include "base/AppSettings.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Resources.h"

using nlohmann::json;

namespace {

std::unique_ptr<AppSettings>& Cached() {
  static std::unique_ptr<AppSettings> s;
  return s;
}

// A host address ends in "/" so that names can follow it.
std::string AsFolder(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

// The order must match GameCategory, as the index is cast to the enum: "Racing" at 3 becomes
// GameCategory::Racing. The loop bound of 8 goes with it.
const char* kCategories[] = {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Other"};

}  // namespace

AppSettings AppSettings::FromText(const std::string& text, std::vector<std::string>* warnings) {
  AppSettings s;
  auto warn = [warnings](std::string w) {
    if (warnings) warnings->push_back(std::move(w));
  };
  // With exceptions off, a syntax error comes back as a discarded value, which the next test turns
  // into a warning.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    warn("settings: not a JSON object; using the built-in settings");
    return s;
  }
  auto text_of = [&](const char* key, std::string& out) {
    auto it = doc.find(key);
    // A missing key is no problem and gives no warning; only a wrong or empty value does.
    if (it == doc.end()) return;
    if (it->is_string() && !it->get<std::string>().empty())
      out = it->get<std::string>();
    else
      warn(std::string("settings: \"") + key + "\" must be a non-empty text; using the built-in value");
  };
  text_of("storeWebAddress", s.storeWebAddress);
  text_of("packageIdentifier", s.packageIdentifier);
  text_of("privacyPolicyUrl", s.privacyPolicyUrl);
  text_of("termsOfServiceUrl", s.termsOfServiceUrl);
  text_of("welcomePrivacyPolicyUrl", s.welcomePrivacyPolicyUrl);
  text_of("developerPageUrl", s.developerPageUrl);
  text_of("facebookPageUrl", s.facebookPageUrl);
  text_of("youtubeChannelUrl", s.youtubeChannelUrl);
  text_of("twitterPageUrl", s.twitterPageUrl);
  text_of("instagramPageUrl", s.instagramPageUrl);
  text_of("storageHost", s.storageHost);
  text_of("appConfigHost", s.appConfigHost);
  s.storageHost = AsFolder(s.storageHost);
  s.appConfigHost = AsFolder(s.appConfigHost);
  if (auto it = doc.find("gameCategory"); it != doc.end()) {
    bool known = false;
    if (it->is_string())
      for (int i = 0; i < 8; ++i)
        if (it->get<std::string>() == kCategories[i]) {
          s.gameCategory = static_cast<AdManagerLink::GameCategory>(i);
          known = true;
        }
    if (!known) warn("settings: \"gameCategory\" is not a known category; using the built-in value");
  }
  if (auto it = doc.find("adLinks"); it != doc.end()) {
    bool ok = it->is_array();
    std::vector<std::string> links;
    if (ok)
      for (auto& v : *it) {
        // One entry that is not a text drops the whole list: ["a", 5] leaves adLinks empty with a
        // warning.
        if (!v.is_string()) {
          ok = false;
          break;
        }
        links.push_back(v.get<std::string>());
      }
    if (ok)
      s.adLinks = std::move(links);
    else
      warn("settings: \"adLinks\" must be a list of texts; using none");
  }
  return s;
}

const AppSettings& AppSettings::Get() {
  auto& cached = Cached();
  if (cached) return *cached;
  std::vector<std::string> warnings;
  if (std::optional<std::string> text = engine::Resources::LoadText("settings.json"))
    cached = std::make_unique<AppSettings>(FromText(*text, &warnings));
  else {
    warnings.push_back("settings: no settings.json in " + engine::Resources::ContentDirectory() +
                       "; using the built-in settings");
    cached = std::make_unique<AppSettings>();
  }
  // Applied after the file, so the variable wins over both hosts; set but empty counts as not set.
  if (const char* base = std::getenv("PINFALL_REMOTE_URL"); base && *base)
    cached->storageHost = cached->appConfigHost = AsFolder(base);
  for (auto& w : warnings) engine::Log::Warn(w);
  return *cached;
}

std::string AppSettings::CommonDocumentUrl() const { return storageHost + "allcomman.xml"; }
std::string AppSettings::PerAppDocumentUrl() const { return appConfigHost + packageIdentifier + ".xml"; }

// Destroys the cached object, so a reference kept from Get must not be used afterwards.
void AppSettings::ResetStatics() { Cached().reset(); }
