#pragma once
// The tags the game sets on scene objects and tests for. One name per tag: the
// scenes, the bots and the tests use these too, so a renamed tag is renamed here.
namespace tags {
inline constexpr const char* AnimalUnit = "AnimalUnit";                // a sheep of the flock
inline constexpr const char* Coin = "Coin";                            // a coin lying in the colony
inline constexpr const char* Drop = "Drop";                            // a piece lying on the ground
inline constexpr const char* Factory = "Factory";                      // the ants' and truck's sale box
inline constexpr const char* Fence = "Fence";                          // a drawn fence piece
inline constexpr const char* Fx = "Fx";                                // an effect burst
inline constexpr const char* Ground = "Ground";                        // where fences may be drawn
inline constexpr const char* House = "House";                          // a worker's or ant's home
inline constexpr const char* LandSlot = "LandSlot";                    // a land tile's buy area
inline constexpr const char* MainCamera = "MainCamera";                // the camera the engine draws with
inline constexpr const char* Net = "Net";                              // a spider's net
inline constexpr const char* OwnedLand = "OwnedLand";                  // land the player owns
inline constexpr const char* Player = "Player";                        // the truck, the queen
inline constexpr const char* Queen = "Queen";                          // the bee queen's object
inline constexpr const char* QueenCollector = "QueenCollector";        // the queen's wallet volume
inline constexpr const char* QueenDeliveryBox = "QueenDeliveryBox";    // where bees hand pieces to her
inline constexpr const char* ResourceBox = "ResourceBox";              // a source bees gather from
inline constexpr const char* ResourceObj = "ResourceObj";              // a tree, rock or ant food
inline constexpr const char* SecondaryCurrency = "SecondaryCurrency";  // a seed, pollen, rock or metal drop
inline constexpr const char* SheepGroup = "SheepGroup";                // the flock's leader volume
inline constexpr const char* Spark = "Spark";                          // a hit spark
inline constexpr const char* Stall = "Stall";                          // a colony stall's trade volume
inline constexpr const char* Storage = "Storage";                      // a colony storage box
inline constexpr const char* TutorialSpot = "TutorialSpot";            // the fence tutorial's goal
inline constexpr const char* WorkerBee = "WorkerBee";                  // a bee of a queen
inline constexpr const char* WorkerDisable = "WorkerDisable";          // where truck workers stop
inline constexpr const char* WorkerQueen = "WorkerQueen";              // a hatched worker queen
inline constexpr const char* Workers = "Workers";                      // the truck's worker group
}  // namespace tags
