// TfrmElegirTarifa: one of the establishment's five rates.
#include "shared/tactil/Formelegirtarifa.h"

#include "plataforma/ui/Imagenes.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmElegirTarifa* frmElegirTarifa = nullptr;

namespace {

constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
constexpr int kGlifo = 48;

}  // namespace

// A rate with an empty name shows its number and is disabled. For example, rate 3 with no name
// gives " TARIFA 3 ", which cannot be chosen.
BotonTarifa ComoBotonTarifa(int tarifa, const QString& nombre) {
    if (nombre.isEmpty()) return {QStringLiteral(" TARIFA %1 ").arg(tarifa), false};
    return {nombre, true};
}

TfrmElegirTarifa::TfrmElegirTarifa(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmElegirTarifa"));
    setWindowTitle(QStringLiteral("Elegir Tarifa"));
    PonerFondo(this, ColorTColor(8684799));

    plataforma::bd::Query& establecimiento = ModDatos->qryEstablecimiento;
    // The rate names are read from qryEstablecimiento, which is opened here if it is not open
    // already.
    if (!establecimiento.active()) establecimiento.open();
    // The rate glyphs lie in the cash desk's picture folder.
    const QString imagenes = ModDatos->RutaImagenes(ModDatos->IdCaja);

    auto* tarifas = new QHBoxLayout;
    tarifas->setSpacing(8);
    // Pointers to the five members, so the loop can store each button it creates in its own field.
    BotonTactil** botones[] = {&btnTarifa1, &btnTarifa2, &btnTarifa3, &btnTarifa4, &btnTarifa5};
    for (int n = 1; n <= 5; ++n) {
        const plataforma::bd::Field* nombre = establecimiento.findField(QStringLiteral("NOM_TARIFA%1").arg(n));
        // A missing NOM_TARIFAn field is treated like an empty name, so its button is disabled.
        const BotonTarifa como = ComoBotonTarifa(n, nombre ? nombre->asString() : QString());
        auto* b = new BotonTactil(como.Texto, this);
        b->setObjectName(QStringLiteral("btnTarifa%1").arg(n));
        // The "Tag" property carries the rate number; btnTarifa1Click reads it back.
        b->setProperty("Tag", n);
        b->setEnabled(como.Habilitado);
        b->setFixedSize(136, 128);
        const QString glifo = plataforma::ui::findPictureFile(imagenes, QStringLiteral("KVO\\T%1.bmp").arg(n));
        // If no picture file is found, an empty image is passed in. A null result leaves the
        // button without an icon.
        const QPixmap imagen = GlifoDeBitmap(glifo.isEmpty() ? QImage() : plataforma::ui::loadImageFile(glifo));
        if (!imagen.isNull()) {
            b->setIcon(imagen);
            b->setIconSize(QSize(kGlifo, kGlifo));
        }
        // All five buttons share one slot, which tells them apart by their "Tag".
        connect(b, &QPushButton::clicked, this, &TfrmElegirTarifa::btnTarifa1Click);
        tarifas->addWidget(b);
        *botones[n - 1] = b;
    }

    lblTarifa = new QLabel(this);
    lblTarifa->hide();
    auto* titulo = new QLabel(windowTitle(), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPixelSize(24);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: white;"));
    LMDButton3 = new BotonTactil(QStringLiteral("CANCELAR"), this);
    LMDButton3->setIcon(PintarIcono(IconoTactil::Cancelar, 36));
    LMDButton3->setIconSize(QSize(36, 36));
    LMDButton3->setIconoAlLado(true);
    LMDButton3->setFixedSize(200, 66);
    connect(LMDButton3, &QPushButton::clicked, this, &TfrmElegirTarifa::LMDButton3Click);

    auto* abajo = new QHBoxLayout;
    abajo->addSpacing(10);
    abajo->addWidget(titulo);
    abajo->addStretch();
    abajo->addWidget(LMDButton3);
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(8, 8, 8, 8);
    forma->setSpacing(10);
    forma->addLayout(tarifas);
    forma->addLayout(abajo);
    resize(728, 223);
    Cancelado = false;
}

// Gives -1 while lblTarifa is empty, that is, until a rate has been tapped.
int TfrmElegirTarifa::Tarifa() const {
    bool ok = false;
    const int n = lblTarifa->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// sender() is null when the slot is called directly, so nothing happens then.
void TfrmElegirTarifa::btnTarifa1Click() {
    const QObject* boton = sender();
    if (!boton) return;
    Cancelado = false;
    lblTarifa->setText(QString::number(boton->property("Tag").toInt()));
    done(kAceptado);
}

void TfrmElegirTarifa::LMDButton3Click() {
    Cancelado = true;
    done(kCancelado);
}

// The argument is ignored: the result is 2 if Cancelado is set and 1 otherwise.
void TfrmElegirTarifa::done(int) { QDialog::done(Cancelado ? kCancelado : kAceptado); }

// Esc is handled as a tap on CANCELAR.
void TfrmElegirTarifa::reject() { LMDButton3Click(); }
