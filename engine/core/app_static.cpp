/*
 * Tracks live AppStatics in one process-wide list, so ResetAll can restore them when a new Engine
 * starts.
 */
#include "engine/core/app_static.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AppStaticBase*>& All() {
    // Built on first use, so it exists before any AppStatic registers, whatever order source files
    // initialise in.
    static std::vector<AppStaticBase*> all;
    return all;
}
} // namespace

AppStaticBase::AppStaticBase() { All().push_back(this); }

AppStaticBase::~AppStaticBase() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AppStaticBase::ResetAll() {
    for (AppStaticBase* s : All())
        s->ResetToInitial();
}

} // namespace engine
