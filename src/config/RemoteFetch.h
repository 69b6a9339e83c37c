// Downloads of the remote configuration, the promotion feed and their pictures, with the
// caps that keep a broken or hostile server from costing more than a moment:
//
//   documents (common, per-app, feed): at most 256 KiB, 10 s in all
//   pictures: at most 2 MiB, 2048 pixels a side (refused before decoding), 20 s in all
//
// A host under the reserved ".invalid" domain (the shipped placeholders) is never asked:
// the download fails at once, as if there were no network.
#pragma once

#include <cstddef>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"

namespace config {

inline constexpr size_t kDocumentMaxBytes = size_t(256) << 10;
inline constexpr long kDocumentTimeoutMs = 10000;
inline constexpr size_t kPictureMaxBytes = size_t(2) << 20;
inline constexpr int kPictureMaxSide = 2048;
inline constexpr long kPictureTimeoutMs = 20000;

engine::WebRequest FetchDocument(const std::string& url);
engine::WebRequest FetchPicture(const std::string& url);

// True when the address's host is "invalid" or ends in ".invalid".
bool IsPlaceholderAddress(const std::string& url);

// `ref` read relative to the address `base` of the document that holds it, as a browser
// would: absolute addresses stay as they are, "/x" starts at the host, "x" and "../x"
// start at the document's folder. An empty `ref` stays empty.
std::string ResolveAddress(const std::string& base, const std::string& ref);

// A picture made from the whole downloaded image, its pivot at the bottom-left corner.
engine::Sprite SpriteFromPicture(const std::string& name, const engine::Picture& picture);

}  // namespace config
