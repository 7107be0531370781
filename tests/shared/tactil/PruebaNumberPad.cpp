// The number pad: what its keys do to the entry, and the form opened modally.
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/LedLabel.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/ReglasNumberPad.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using plataforma::ui::LedLabel;
using plataforma::ui::ScriptedUi;

namespace {

// Keys as characters: digits, "." and "C" (clear).
void teclear(ReglasNumberPad& pad, const char* teclas) {
    for (const char* t = teclas; *t; ++t) {
        if (*t == '.')
            pad.Punto();
        else if (*t == 'C')
            pad.Limpiar();
        else
            pad.Digito(*t - '0');
    }
}

// The form's keys by caption.
void pulsar(TfrmNumberPad& pad, const QString& teclas) {
    const auto botones = pad.findChildren<QPushButton*>();
    for (QChar t : teclas) {
        const QString texto = t == u'K' ? QStringLiteral("Ok") : t == u'E' ? QStringLiteral("Esc") : QString(t);
        const auto b = std::find_if(botones.begin(), botones.end(), [&](QPushButton* b) { return b->text() == texto; });
        ASSERT_NE(b, botones.end()) << texto.toStdString();
        QTest::mouseClick(*b, Qt::LeftButton);
    }
}

QString led(TfrmNumberPad& pad) { return pad.findChild<LedLabel*>(QStringLiteral("lblCantidad"))->text(); }

}  // namespace

TEST(ReglasNumberPad, TeclasSobreLaEntrada) {
    struct Caso {
        const char* teclas;
        const char* entrada;
    };
    const Caso casos[] = {
        {"", "0"},
        {"7", "7"},                      // the first key replaces the "0"
        {"00", "00"},                    // leading zeros stay
        {".", "0."},
        {"..5.", "0.5"},                 // one point, ignored at any time
        {"1.2.3", "1.23"},
        {"12345678901", "12345678901"},
        {"123456789012", "12345678901"},  // the twelfth key is ignored
        {"1234567890.5", "1234567890."},
        {"12345678901.", "12345678901"},
        {"12C7", "7"},                    // after "C" the next key replaces again
        {"12C.3", "0.3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        ReglasNumberPad pad;
        teclear(pad, c.teclas);
        EXPECT_EQ(pad.Entrada, QString::fromLatin1(c.entrada));
        EXPECT_EQ(pad.Pantalla, QString::fromLatin1(c.entrada).rightJustified(11, u' '));
    }
}

TEST(ReglasNumberPad, OkYEscDejanElResultado) {
    struct Caso {
        bool password;
        const char* teclas;
        bool ok;
        const char* resultado;
        const char* pantalla;
        int modal;
    };
    const Caso casos[] = {
        {false, "", true, "0", "          0", 1},  // Ok at once: a user without a password
        {true, "", true, "0", "          0", 1},   // stars only from the first key on
        {false, "0012", true, "0012", "       0012", 1},
        {true, "0.5", true, "0.5", "***", 1},
        {false, "42", false, "", "         42", 2},
        {true, "42", false, "", "**", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.password << " " << c.teclas << " " << c.ok);
        ReglasNumberPad pad;
        pad.EsPassword = c.password;
        teclear(pad, c.teclas);
        EXPECT_EQ(pad.Pantalla, QString::fromLatin1(c.pantalla));
        c.ok ? pad.Ok() : pad.Esc();
        EXPECT_EQ(pad.TextoResultado, QString::fromLatin1(c.resultado));
        EXPECT_EQ(pad.ResultadoModal(), c.modal);
    }
}

// The opener's way: create, set up, show through the modal seam, read, delete.
TEST(FormNumberPad, AbiertoPorSuLlamador) {
    ScriptedUi ui;
    int mostrado = 0;
    QString enPantalla;
    ui.onModal<TfrmNumberPad>([&](TfrmNumberPad& pad) {
        pad.show();
        enPantalla = led(pad);
        pulsar(pad, mostrado++ == 0 ? QStringLiteral("1.25K") : QStringLiteral("9K"));
        return pad.result();
    });

    frmNumberPad = new TfrmNumberPad;
    EXPECT_TRUE(frmNumberPad->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frmNumberPad->size(), QSize(229, 319));
    EXPECT_EQ(frmNumberPad->pos(), QPoint(511, 216));
    frmNumberPad->ModoPassword(true);
    frmNumberPad->Posicionar(120, 40);
    EXPECT_EQ(frmNumberPad->pos(), QPoint(40, 120));
    EXPECT_EQ(plataforma::ui::execModal(*frmNumberPad), 1);
    EXPECT_EQ(enPantalla, QStringLiteral("          0"));
    EXPECT_EQ(led(*frmNumberPad), QStringLiteral("****"));
    EXPECT_EQ(frmNumberPad->Resultado(), QStringLiteral("1.25"));

    // Shown again without Limpiar: the entry goes on from the last one.
    EXPECT_EQ(plataforma::ui::execModal(*frmNumberPad), 1);
    EXPECT_EQ(frmNumberPad->Resultado(), QStringLiteral("1.259"));
    delete frmNumberPad;
    frmNumberPad = nullptr;
}

// A pad that says what it asks for grows by that line: the line over the
// display, every key still whole inside the pad; without it the pad is as designed.
TEST(FormNumberPad, UnTituloDiceLoQuePide) {
    TfrmNumberPad pad;
    auto* titulo = pad.findChild<QLabel*>(QStringLiteral("lblTitulo"));
    ASSERT_TRUE(titulo);
    for (const QString& texto : {QStringLiteral("PIN del camarero"), QString()}) {
        SCOPED_TRACE(texto.toStdString());
        pad.Limpiar();
        pad.PonerTitulo(texto);
        pad.show();
        QCoreApplication::processEvents();
        const bool conTitulo = !texto.isEmpty();
        EXPECT_EQ(pad.size(), QSize(229, conTitulo ? 355 : 319));
        EXPECT_EQ(titulo->isVisible(), conTitulo);
        const QWidget* pantalla = pad.findChild<LedLabel*>(QStringLiteral("lblCantidad"));
        if (conTitulo) {
            EXPECT_EQ(titulo->text(), texto);
            EXPECT_LE(titulo->mapTo(&pad, QPoint(0, titulo->height())).y(), pantalla->mapTo(&pad, QPoint(0, 0)).y());
            EXPECT_GE(titulo->width(), titulo->fontMetrics().horizontalAdvance(texto));
        }
        for (const QPushButton* b : pad.findChildren<QPushButton*>())
            EXPECT_TRUE(pad.rect().contains(b->geometry())) << b->objectName().toStdString();
        pulsar(pad, QStringLiteral("1K"));
        EXPECT_EQ(pad.Resultado(), QStringLiteral("1"));
    }
}

TEST(FormNumberPad, SoloOkAcepta) {
    struct Caso {
        const char* nombre;
        std::function<void(TfrmNumberPad&)> cerrar;
    };
    const Caso casos[] = {
        {"Esc", [](TfrmNumberPad& p) { pulsar(p, QStringLiteral("E")); }},
        {"cerrada", [](TfrmNumberPad& p) { p.close(); }},
        {"tecla Escape", [](TfrmNumberPad& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmNumberPad pad;
        pad.show();
        pulsar(pad, QStringLiteral("5K"));
        ASSERT_EQ(pad.result(), 1);
        ASSERT_EQ(pad.Resultado(), QStringLiteral("5"));

        pad.Limpiar();
        pad.show();
        EXPECT_EQ(led(pad), QStringLiteral("          0"));
        pulsar(pad, QStringLiteral("7"));
        c.cerrar(pad);
        EXPECT_FALSE(pad.isVisible());
        EXPECT_EQ(pad.result(), 2);
        EXPECT_EQ(pad.Resultado(), QString());
    }
}
