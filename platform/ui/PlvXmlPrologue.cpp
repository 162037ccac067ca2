#include "platform/ui/PlvXmlPrologue.h"

#include <QXmlStreamReader>

bool PlvReadXmlPrologue(QXmlStreamReader& xml)
{
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement)
        if (xml.tokenType() == QXmlStreamReader::DTD &&
            (!xml.entityDeclarations().isEmpty() || xml.text().contains(QLatin1String("<!ENTITY"))))
            return false;
    return true;
}
