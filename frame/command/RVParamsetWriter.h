// How an edit of a member row reaches its parameter set: the row's value is written in
// the form its kind prescribes. Numbers out of an item's range are held at its bounds.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class RVAxonTable;
class RVAxonTableItem;
class RVColor;

class RVParamsetWriter {
public:
    // Writes the row's value into the set; false when nothing needs applying: the value
    // is a colour the set already holds, or the row writes nothing into the set.
    static bool write(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table);
    // Writes the colour into a colour set; true, writing nothing, when the set already
    // holds it.
    static bool setColorParamset_(CKwzParameterSet& colorSet, const RVColor& color);

private:
    static void WriteLine(const RVAxonTableItem& row, CKwzParameterSet& set);
    static void WriteTopicSize(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table);
    static void WritePictureSize(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table);
    static void WriteAttachments(const RVAxonTableItem& row, CKwzParameterSet& set);
    static void WritePictureFile(const RVAxonTableItem& row, CKwzParameterSet& set);
    static void WriteNumberList(const RVAxonTableItem& row, CKwzParameterSet& set);
    static void WriteString(const RVAxonTableItem& row, CKwzParameterSet& set);
};
