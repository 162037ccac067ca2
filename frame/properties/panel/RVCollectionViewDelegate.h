// What a shape grid tells the view that hosts it: the key of the item the user chose
// (after its command ran), and a press of the grid's delete control. Both default to
// nothing, for a host that wants only one.
#pragma once

#include <QString>

class QObject;

class RVCollectionViewDelegate {
public:
    virtual ~RVCollectionViewDelegate() = default;
    virtual void didSelectItem(const QString& key) { (void)key; }
    virtual void shapeDelete(QObject* sender) { (void)sender; }
};
