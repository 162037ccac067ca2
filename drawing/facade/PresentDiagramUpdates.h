// The facade's steps that turn the engine's records (engine units) into diagrams of the
// drawing core (logical units): creating or updating a diagram of a canvas's store, a
// preview diagram owned by its box, placing a sketch with its extras, adding a resize
// preview, and measuring a figure around its text.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/DiagramRecords.h"
#include "drawing/type/Point.h"

class IPresentObject;
class PresentAttributeCache;

namespace Present::Drawing {
class Canvas;
class Diagram;
}  // namespace Present::Drawing

// The engine holds diagrams as opaque handles.
inline Present::Drawing::Diagram* _ToDiagram(IPresentObject* object)
{
    return reinterpret_cast<Present::Drawing::Diagram*>(object);
}
inline IPresentObject* _ToPresentObject(Present::Drawing::Diagram* diagram)
{
    return reinterpret_cast<IPresentObject*>(diagram);
}

// A point in engine units as logical coordinates.
Present::Type::Point _7200ToLogicalPoint(int64_t x, int64_t y);

// The diagram's control points become those of the data; an unchanged set leaves the
// geometry as it is. False, the diagram unchanged, when the points cannot be had or the
// geometry cannot be built.
bool _SetDiagramGeometry(Present::Drawing::Diagram& diagram, const DiagramData& data);

// Creates the described diagram in the canvas's store, or updates the one the record
// names (a catalogue of another kind replaces it: selection and etudes follow), and
// stores it back into the record. False for a diagram the store no longer holds or one
// that cannot be made.
bool _SetupCanvasDiagram(Present::Drawing::Canvas& canvas, DiagramDesc& desc, PresentAttributeCache& cache);

// The diagram of a preview box (the holder) for the catalogue over the data: the held
// one changed in place, or a new one put in its place. Null, the holder unchanged, on
// failure.
Present::Drawing::Diagram* _SetupPreviewDiagram(uint32_t catalog, uint32_t shapeId, const DiagramData* data,
                                                std::unique_ptr<Present::Drawing::Diagram>& holder,
                                                PresentAttributeCache& cache);

// Places the diagram for the next frame with its collapse mark, extras and geometry
// values; false when nothing was placed.
bool _PlaceCanvasSketch(Present::Drawing::Canvas& canvas, const SketchInfo& info);
void _SetSketchExtras(Present::Drawing::Diagram& diagram, const SketchInfo& info);

// Adds a resize preview of a valid diagram of the map; false otherwise.
bool _SetPreviewEtude(Present::Drawing::Canvas& canvas, const EtudeInfo& etude);
void _SetEtudeExtras(Present::Drawing::Diagram& diagram, const EtudeInfo& etude);

// The figure grown so that its text zone has the wanted size, or the figure of the given
// size; false for a catalogue that is not a figure or a request without a size.
bool _MeasureFigure(const PresentFigureRequest& request, PresentFigureSize& size);
