#pragma once
// What a worker is heading for. The truck game uses None, Spawner and Resource
// (a dropped piece counts as Resource too).
enum class WoodWorkerTargetType { None = 0, Spawner = 1, Resource = 2, Collector = 3, Factory = 4 };
