// What the editing controller offers of its map's whole-map picture: the saved preview
// image with the caller's pixel limits or with limits taken from the sheet's page, and the
// pixel size of the picture.
#pragma once

#include <cstdint>

class IPlvMarker;

// The root's _SaveMapImage with the limits; false without a map.
bool PlvMarkerSaveMapImage(IPlvMarker* marker, const wchar_t* path, int32_t widthLimit, int32_t heightLimit);
// The same with the content size of an even page of the sheet as the limits, converted
// to pixels at the resolution (dots per inch); false without a map or sheet, or when the
// page leaves no content.
bool PlvMarkerSaveMapImageForPage(IPlvMarker* marker, const wchar_t* path, int32_t resolution);
// The root's _GetMapImageSize; 0 by 0 without a map.
void PlvMarkerGetMapImageSize(IPlvMarker* marker, int32_t* width, int32_t* height);
