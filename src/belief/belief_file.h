#pragma once

#include "storage/state_files.h"

namespace vesk {

constexpr StateFile kBeliefFile{
    .surface = "belief",
    .name = "beliefs.cog",
    .missing_detail = "belief store missing; started with empty belief engine",
    .empty_detail = "belief store file was empty; started with empty belief engine",
    .empty_when = EmptyWhen::NoBytes,
};

}  // namespace vesk
