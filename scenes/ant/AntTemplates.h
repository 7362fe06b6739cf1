#pragma once
// The ant colony's templates and the shapes they are made of: the worker
// ("Ant/Worker"), one food heap per kind ("Ant/Resource/<kind>") and the crumb
// that bursts off a heap ("Ant/Crumb").
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneObject.h"
#include "scenes/SceneParts.h"
#include "scenes/ant/AntColonyTuning.h"

class Currency;

namespace islehaul::ant {

inline constexpr const char* kWorkerTemplate = "Ant/Worker";
inline constexpr const char* kCrumbTemplate = "Ant/Crumb";
inline constexpr const char* kResourcePrefix = "Ant/Resource/";

inline const engine::Color kAntColor = engine::Color::FromHex(0x2A1A14);
inline const engine::Color kDirt = engine::Color::FromHex(0xCDA66B);
inline const engine::Color kDirtDark = engine::Color::FromHex(0xB48D55);
inline const engine::Color kHoleDark = engine::Color::FromHex(0x160E09);
inline const engine::Color kRimDirt = engine::Color::FromHex(0x8A5A32);
inline const engine::Color kCarried = engine::Color::FromHex(0xFFE7A3);

using parts::Empty;
using parts::Shape;

// The main colour of a kind of food (its crumbs take it too).
engine::Color KindColor(const std::string& kind);

// Registers every template the scene uses, from the tuning's numbers; after the
// template files (RegisterSceneFileTypes).
void RegisterAntTemplates(const AntColonyTuning& tuning);
// Fills a heap of one kind (used by the templates and by tests).
void BuildResource(engine::SceneObject& root, const AntColonyTuning::Kind& kind, Currency* currency);
// Sets what the tuning gives on a worker built from its file.
void TuneWorker(engine::SceneObject& root, const AntColonyTuning::Workers& tuning);

}  // namespace islehaul::ant
