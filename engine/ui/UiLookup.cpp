#include "engine/ui/UiLookup.h"

#include <typeinfo>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine::ui_detail {
namespace {

// Open addressing on the type_info address. One class may have several type_info
// objects across shared libraries; each just gets its own slot. The UI runs on the
// frame loop's thread, so neither table nor generation is shared between threads.
struct KindTable {
  struct Slot {
    const std::type_info* type = nullptr;
    uint8_t kind = 0;
  };
  std::vector<Slot> slots = std::vector<Slot>(64);
  size_t used = 0;

  static size_t Hash(const std::type_info* t, size_t mask) {
    auto v = reinterpret_cast<uintptr_t>(t);
    return static_cast<size_t>((v >> 3) * 0x9E3779B97F4A7C15ull) & mask;
  }
  Slot& Probe(const std::type_info* t) {
    const size_t mask = slots.size() - 1;
    size_t i = Hash(t, mask);
    while (slots[i].type && slots[i].type != t) i = (i + 1) & mask;
    return slots[i];
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(old.size() * 2, Slot{});
    for (const Slot& s : old)
      if (s.type) Probe(s.type) = s;
  }
};

KindTable& Table() {
  static KindTable table;
  return table;
}

uint8_t Classify(const Component& c) {
  uint8_t k = 0;
  if (dynamic_cast<const UiRect*>(&c)) k |= kRect;
  if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
  if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
  if (dynamic_cast<const Button*>(&c)) k |= kButton;
  return k;
}

uint64_t g_generation = 1;  // 0 marks a link never looked up

uint8_t TableKindOf(const Component& c) {
  KindTable& table = Table();
  const std::type_info* type = &typeid(c);
  KindTable::Slot* slot = &table.Probe(type);
  if (slot->type) return slot->kind;
  if (2 * (table.used + 1) > table.slots.size()) {
    table.Grow();
    slot = &table.Probe(type);
  }
  slot->type = type;
  slot->kind = Classify(c);
  ++table.used;
  return slot->kind;
}
}  // namespace

uint8_t KindOf(const Component& c) {
  // The kind kept on the component: the layout pass asks it of every component
  // under a canvas each frame, and the type look-up reads memory the pass does not
  // otherwise touch.
  constexpr uint8_t kKnown = 0x80;
  if (const uint8_t note = c.GetClassNote(); note & kKnown) return note & ~kKnown;
  const uint8_t kind = TableKindOf(c);
  c.SetClassNote(kind | kKnown);
  return kind;
}

uint64_t LinkGeneration() { return g_generation; }

namespace {
uint64_t g_sizing = 1;
}  // namespace
uint64_t SizingVersion() { return g_sizing; }
void MoveSizingVersion() { ++g_sizing; }

LinkStamp::LinkStamp() { ++g_generation; }
LinkStamp::LinkStamp(const LinkStamp&) { ++g_generation; }
LinkStamp::~LinkStamp() { ++g_generation; }

}  // namespace engine::ui_detail
