// Making diagrams of the right kind for a catalogue, and changing a diagram's catalogue.
#include "drawing/paint/Diagram.h"
#include "drawing/paint/Figure.h"
#include "drawing/paint/Outline.h"
#include "drawing/paint/Relation.h"
#include "drawing/paint/Twig.h"

namespace Present::Drawing {

namespace {

// These two catalogues stand for one kind each and are matched by value; the other kinds are found
// by the range tests of their families.
constexpr uint32_t kUnderlineCatalog = 400;
constexpr uint32_t kPicFrameCatalog = 401;

}  // namespace

// Makes a bare diagram without a catalogue, which _CreateDiagram sets afterwards. kDiagramNone has
// no case, so an unknown catalogue ends as null.
std::unique_ptr<Diagram> _NewDiagram(uint16_t type)
{
    switch (type) {
        case kDiagramFigure: return std::make_unique<Figure>();
        case kDiagramPicFrame: return std::make_unique<PicFrame>();
        case kDiagramUnderline: return std::make_unique<Underline>();
        case kDiagramTwig: return std::make_unique<Twig>();
        case kDiagramRelation: return std::make_unique<Relation>();
        case kDiagramOutline: return std::make_unique<Outline>();
        default: return nullptr;
    }
}

uint16_t _CatalogToDiagramType(uint32_t catalog)
{
    // The single catalogues come before the family tests, so 400 and 401 get their own kinds
    // whatever those tests would say of them.
    if (catalog == kUnderlineCatalog)
        return kDiagramUnderline;
    if (catalog == kPicFrameCatalog)
        return kDiagramPicFrame;
    if (_IsFigureCatalog(catalog))
        return kDiagramFigure;
    if (_IsTwigCatalog(catalog))
        return kDiagramTwig;
    if (_IsRelationCatalog(catalog))
        return kDiagramRelation;
    if (_IsOutlineCatalog(catalog))
        return kDiagramOutline;
    return kDiagramNone;
}

std::unique_ptr<Diagram> _CreateDiagram(uint32_t catalog)
{
    std::unique_ptr<Diagram> diagram = _NewDiagram(_CatalogToDiagramType(catalog));
    if (diagram)
        diagram->SetCatalog(Catalog(catalog));
    return diagram;
}

std::unique_ptr<Diagram> _ChangeDiagramCatalog(uint32_t catalog, Diagram& diagram)
{
    // GetCatalog would not do here, because a PicFrame overrides it to answer the catalogue of its
    // frame, 402 at first.
    if (diagram.GetOwnCatalog() == catalog)
        return nullptr;
    const uint16_t type = _CatalogToDiagramType(catalog);
    // A diagram cannot change family, so a figure asked for a twig catalogue stays as it is.
    if (_GetDiagramFamily(type) != _GetDiagramFamily(diagram.GetType()))
        return nullptr;
    if (type == diagram.GetType()) {
        diagram.SetCatalog(Catalog(catalog));
        return nullptr;
    }
    // Null does not mean failure: the catalogue was equal, of another family, or set in place. A
    // plain figure asked for 400 is left untouched and a new Underline comes back, which the
    // caller has to put in its place.
    return _CreateDiagram(catalog);
}

}  // namespace Present::Drawing
