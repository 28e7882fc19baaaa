#pragma once

#include "support/source_fixtures.h"

#include <QByteArray>
#include <vector>

// The disc the track files of the cda_track target come from: three tracks of
// a few sectors, so that reading and staging a whole track stays quick. Its
// seeds are the track files of this disc.
inline std::vector<QByteArray> FuzzDiscTracks() {
    return {DistinctPcm(3, 1), DistinctPcm(2, 2), DistinctPcm(1, 3)};
}
