#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures from database blobs and from files, recognised by their content:
// JPEG (through libjpeg), BMP and PNG (through QImage). A BMP stored with a
// prefix before its "BM" signature is read from the signature on.
namespace plataforma::ui {

// A null QImage when the bytes are no picture this can read; never throws.
QImage decodeImage(const QByteArray& bytes);
QImage loadImageFile(const QString& path);

// The path of an existing file under folder for a relative name written with
// '\' or '/', matching every part of the name without regard to case
// ("KVO\Tarifa1.BMP" finds "kvo/tarifa1.bmp"); empty when there is none.
// An absolute name is looked up the same way from the root.
QString findPictureFile(const QString& folder, const QString& name);

}  // namespace plataforma::ui
