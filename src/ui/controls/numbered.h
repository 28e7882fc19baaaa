#pragma once

#include <QString>

// Windows, dialogs and controls carry their resource number as object name, so
// the program and its tests find a control by its number.
template <typename Object> Object* Numbered(Object* object, int id) {
    object->setObjectName(QString::number(id));
    return object;
}
