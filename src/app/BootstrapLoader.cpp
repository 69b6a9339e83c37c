/*
 * Keeps the running scene load in LoadingAnim's static, where it can be followed.
 */
#include "app/BootstrapLoader.h"

#include "engine/core/World.h"
#include "ui/LoadingAnim.h"

using namespace engine;

void BootstrapLoader::Start() { LoadingAnim::_AsyncProcess = SceneLoader::LoadSceneAsync(sceneIndex); }
