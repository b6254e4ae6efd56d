/*
 * Keeps one program-wide list of resource sets and answers lookups by scanning it in registration
 * order, dialogs and icons separately, so the first entry with a given number wins.
 */
#include <vector>

#include "platform/rc/resource_table.h"

namespace platform::rc {

namespace {

// Function-local so that registrations from other translation units' static initialisers
// always find it constructed.
std::vector<const ResourceSet*>& registeredSets() {
    static std::vector<const ResourceSet*> sets;
    return sets;
}

}  // namespace

void registerResources(const ResourceSet& set) {
    // Only the address is kept, so the set and its arrays must outlive every later lookup.
    registeredSets().push_back(&set);
}

const DialogResource* findDialogResource(int id) {
    for (const ResourceSet* set : registeredSets()) {
        for (std::size_t i = 0; i < set->dialogCount; ++i) {
            if (set->dialogs[i].id == id) return &set->dialogs[i];
        }
    }
    return nullptr;
}

const IconResource* findIconResource(int id) {
    for (const ResourceSet* set : registeredSets()) {
        for (std::size_t i = 0; i < set->iconCount; ++i) {
            if (set->icons[i].id == id) return &set->icons[i];
        }
    }
    return nullptr;
}

}  // namespace platform::rc
