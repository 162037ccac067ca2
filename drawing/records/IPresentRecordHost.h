// What the shape-format records need of the facade engine while it exists: its host
// object (the engine's binary-data manager, through which pictures hold their data) and
// the cache of drawing objects built from records. The facade engine installs itself
// here for its lifetime; with nothing installed, pictures hold no data references and
// records have no cached objects to give back.
#pragma once

#include <cstdint>

class IKwzBinDataManager;

class IPresentRecordHost {
public:
    // The host's binary-data manager; null when the facade has none.
    virtual IKwzBinDataManager* _GetBinDataManager() = 0;
    // Drops the cached drawing object of a record of the table (id 256 to 264) from that
    // slot of the attribute cache.
    virtual void _ReleaseCachedObject(int32_t table, int32_t cacheIndex) = 0;

protected:
    virtual ~IPresentRecordHost() = default;
};

// The facade engine's process-wide pointer as the records see it; answers the previous
// one (tests put it back).
IPresentRecordHost* PresentSetRecordHost(IPresentRecordHost* host);
IPresentRecordHost* PresentGetRecordHost();
// The host's binary-data manager, or null.
IKwzBinDataManager* PresentGetBinDataManager();
// Gives a record's cached drawing object back (when a facade is installed) and clears
// the cache index.
void PresentReleaseCachedObject(int32_t table, int32_t& cacheIndex);
