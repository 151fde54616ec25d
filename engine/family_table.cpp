#include "engine/family_table.h"

#include "engine/ostrel/family.h"
#include "engine/vorrin/family.h"
#include "engine/zemba/family.h"

namespace vadoreru {

namespace {

// Probe order: a receiver that answers several probes is taken for the first.
const FamilyRow* const kFamilies[] = {
    &vorrin::kFamily,
    &ostrel::kMkIVFamily,
    &ostrel::kMkVFamily,
    &zemba::kFamily,
};

}  // namespace

std::span<const FamilyRow* const> Families() {
    return kFamilies;
}

const FamilyRow* FindFamily(int mask) {
    for (const FamilyRow* row : kFamilies) {
        if (row->mask == mask) return row;
    }
    return nullptr;
}

const FamilyRow* FindFamilyByKey(std::string_view key) {
    if (key.empty()) return nullptr;
    for (const FamilyRow* row : kFamilies) {
        if (row->key == key || row->alias == key) return row;
    }
    return nullptr;
}

}  // namespace vadoreru
