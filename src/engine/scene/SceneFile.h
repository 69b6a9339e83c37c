// Scenes and prefabs as JSON files.
//
//   { "objects": [
//       { "id": "gm", "name": "GameManager", "tag": "Untagged", "layer": 0, "active": true,
//         "position": [0, 0, 0], "rotation": 90, "scale": [1, 1, 1],
//         "components": [ { "$type": "GameManager", "levelsList": ["level1"], "type": 2 } ],
//         "children": [ ... ] },
//       { "id": "level1", "include": "levels/level01.json" },
//       { "id": "drop", "prefab": "prefabs/water_drop.json", "position": [1, 2] },
//       { "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } } ] }
//
// A component entry names its type and sets the fields the type lists in Reflect; a
// component is named by "$type", so a field may be called "type". References name an object id;
// ids belong to the file that declares them, and an included file or prefab with id X
// shows its objects to the outer file as "X/inner". A lookup tries the file itself first,
// then the files around it. "rect" makes an interface object. Anything the loader does not
// know is an error that names the file, the object and the field; a scene with an error is
// never switched on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class GameObject;

namespace scene {

// The content folder (the same one built-in text resources come from).
std::string ContentDirectory();
// `relative` under the content folder (absolute paths pass through).
std::string ContentPath(const std::string& relative);

// A build job for the scene manager that loads the JSON scene file at `path` (relative to
// the content folder) over several frames.
std::unique_ptr<SceneBuildJob> MakeJsonSceneJob(const std::string& path);

// Registers the scenes listed in content/scenes/build.json ({"scenes": ["Name", ...]},
// each read from scenes/<Name>.json) in build order. Returns false (and why) on failure.
bool RegisterBuildList(SceneManager& sm, std::string* error = nullptr);

// Builds the objects of a JSON text under `parent` (or at the root of the current build
// target / active scene) at once. `fileName` is used in messages and for relative includes.
// On failure nothing is left behind and `error` says why.
std::vector<GameObject*> BuildFromJson(const std::string& json, const std::string& fileName, GameObject* parent,
                                       std::string* error);

// A prefab file's root object, loaded once and kept switched off as a template for
// Instantiate. nullptr (and the error logged) when the file cannot be loaded.
GameObject* LoadPrefab(const std::string& path);

}  // namespace scene
}  // namespace engine
