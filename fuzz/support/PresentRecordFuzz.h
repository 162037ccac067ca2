// The shape-format record harnesses' surroundings: the test doubles of a binary-data
// manager, an id mapper and a record host, with stored indexes 1 to 3 already naming
// live entries (a colour record, a picture, an image) so that read records refer to real
// ones; seeded tables; and a run that checks a read left every table's counts and the
// images held as it found them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentColor.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentShape.h"
#include "drawing/records/CPresentTexture.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/drawing/records/support/PresentRecordDoubles.h"

inline void FuzzRecordCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// What every read record must hold: gradients use at most their ten stops.
template <class R>
void FuzzRecordValidate(const R&)
{
}
inline void FuzzRecordValidate(const CPresentGradient& gradient)
{
    FuzzRecordCheck(gradient.m_fields.stopCount >= 0 && gradient.m_fields.stopCount <= PRESENT_GRADIENT_STOPS);
}

class FuzzRecordEnv {
public:
    static FuzzRecordEnv& Get()
    {
        static FuzzRecordEnv* env = new FuzzRecordEnv;
        return *env;
    }

    TestRecordMapper mapper;
    TestRecordBinData binData;

    // Runs read in throw mode (a failure thrown ends it, as it ends a load); aborts when
    // it left a count or an image behind, released one twice, or let the written stored
    // indexes pile up.
    template <class Read>
    void Run(Read read)
    {
        const Counts before = Snapshot();
        const bool previous = KwzSetThrowMode(true);
        try {
            read();
        } catch (uint32_t) {
        }
        KwzSetThrowMode(previous);
        if (!Restored(before, Snapshot()) || binData.badReleases != 0)
            std::abort();
        ForgetWritten();
    }
    // Forgets the stored indexes handed out by writing.
    void ForgetWritten()
    {
        mapper.toStored = m_baseStored;
        mapper.toLive = m_baseLive;
    }

private:
    FuzzRecordEnv()
    {
        m_host.manager = &binData;
        PresentSetRecordHost(&m_host);
        PresentInitRecordTables();
        const uint32_t image = binData.NewPayload();
        CPresentColor color;
        color._Init(1);
        color.m_fields.mods[kTint] = 500;
        mapper.Name(PRESENT_TBL_COLOR, 1, static_cast<uint32_t>(GetPresentColorTbl()->_New(color)));
        CPresentPicture picture;
        picture._SetBinData(image);
        mapper.Name(PRESENT_TBL_PICTURE, 2, static_cast<uint32_t>(GetPresentPictureTbl()->_New(picture)));
        mapper.Name(PRESENT_TBL_BINDATA, 3, image);
        m_baseStored = mapper.toStored;
        m_baseLive = mapper.toLive;
    }

    // Every entry's count and the number of image ids held.
    struct Counts {
        std::vector<std::vector<int32_t>> tables;
        size_t images = 0;
    };
    Counts Snapshot() const
    {
        Counts counts;
        Add(counts, GetPresentColorTbl());
        Add(counts, GetPresentGradientTbl());
        Add(counts, GetPresentHatchTbl());
        Add(counts, GetPresentShadowTbl());
        Add(counts, GetPresent3DFormatTbl());
        Add(counts, GetPresentPictureTbl());
        Add(counts, GetPresentTextureTbl());
        Add(counts, GetPresentFillTbl());
        Add(counts, GetPresentLineTbl());
        Add(counts, GetPresentShapeTbl());
        counts.images = binData.Held();
        return counts;
    }
    // Entries added since are free again.
    static bool Restored(const Counts& before, const Counts& after)
    {
        if (before.images != after.images)
            return false;
        for (size_t t = 0; t < before.tables.size(); ++t) {
            for (size_t i = 0; i < after.tables[t].size(); ++i) {
                const int32_t expected = i < before.tables[t].size() ? before.tables[t][i] : 0;
                if (after.tables[t][i] != expected)
                    return false;
            }
        }
        return true;
    }
    template <class T>
    static void Add(Counts& counts, CKwzShapeTbl<T>* table)
    {
        std::vector<int32_t>& row = counts.tables.emplace_back();
        for (int32_t i = 0; i < table->GetSize(); ++i)
            row.push_back(table->_Get(i)->m_nRefCnt);
    }

    TestRecordHost m_host;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_baseStored;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_baseLive;
};
