// The on-screen keyboard: what its keys type, and the form opened modally.
#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/ReglasTeclado.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using plataforma::ui::ScriptedUi;

namespace {

// Keys by the names of their components, separated by blanks.
void teclear(ReglasTeclado& t, const char* teclas) {
    // Blank-separated names. Modifier and editing keys call their own methods, and every other
    // name is turned into its key number with NumeroDe.
    for (const QString& k : QString::fromUtf8(teclas).split(u' ', Qt::SkipEmptyParts)) {
        if (k == u"btnMayL") t.PulsarMayusculas();
        else if (k == u"btnBloqMay") t.PulsarBloqMayusculas();
        else if (k == u"btnAltgr") t.PulsarAltGr();
        else if (k == u"btnAlt") t.PulsarAlt();
        else if (k == u"btnCtrlL") t.PulsarControl();
        else if (k == u"btnBorrar") t.Borrar();
        else if (k == u"btnLimpiar") t.LimpiarTexto();
        else t.PulsarTecla(ReglasTeclado::NumeroDe(k));
    }
}

void pulsar(TfrmKeyBoard& kb, const char* teclas) {
    for (const QString& k : QString::fromUtf8(teclas).split(u' ', Qt::SkipEmptyParts)) {
        auto* b = kb.findChild<QPushButton*>(k);
        // ASSERT_NE returns only from this helper, so the calling test goes on after the failure
        // is recorded.
        ASSERT_NE(b, nullptr) << k.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

QLineEdit* linea(TfrmKeyBoard& kb) { return kb.findChild<QLineEdit*>(QStringLiteral("txtTexto")); }

}  // namespace

TEST(ReglasTeclado, SecuenciasDeTeclas) {
    struct Caso {
        const char* teclas;
        const char* texto;
    };
    const Caso casos[] = {
        // Shift for one key; Caps Lock until pressed again, letters only.
        {"btnMayL btn btnB", "Ab"},
        {"btnBloqMay btn btnB btnBloqMay btnC", "ABc"},
        {"btnBloqMay btnMayL btn", "a"},
        {"btnBloqMay btnMayL btn1", "!"},
        {"btnBloqMay btn1", "1"},
        {"btnBloqMay btnMayor btnCierraLLave btnNE", ">ÇÑ"},
        {"btnMayL btnBloqMay btn", "A"},  // Caps Lock turns Shift off
        {"btnMayL btn2 btn7 btnInt2 btnGuion", "\"7¡-"},
        {"btnCtrlL btnAlt btn", "a"},
        {"btn btnMayL btnBorrar btnB", "b"},
        // Dead keys.
        {"btnAbreLLave btnE", "é"},
        {"btnMayL btnAbreLLave btnMayL btnU", "Ü"},
        {"btnUp btn btnMayL btnUp btnI", "àî"},
        {"btnAbreLLave btnN", "´n"},
        {"btnAbreLLave btnMayL btnN", "´N"},
        {"btnAbreLLave btnSpace", "´ "},
        {"btnAbreLLave btnMayL btnUp btnO", "ô"},  // the second accent replaces the first
        {"btnAbreLLave btnAltgr btnQ", "´"},
        {"btnAbreLLave btnLimpiar btnO", "ó"},     // clearing the line keeps the accent
        {"btnAbreLLave btnBorrar btnE", "e"},      // backspace on an empty line drops it
        {"btnAbreLLave btnTab", "´\t"},
        // AltGr.
        {"btnAltgr btnE btnAltgr btn5 btnAltgr btnNum", "€€\\"},
        {"btnAltgr btn btn", "a"},
        {"btnAltgr btnUp btnAltgr btnAbreLLave btnE", "[{e"},
        {"btnAltgr btnSpace btn", " a"},
        {"btnMayL btnAltgr btnPor btnPor", "]+"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        ReglasTeclado t;
        teclear(t, c.teclas);
        EXPECT_EQ(t.Texto, QString::fromUtf8(c.texto));
    }
}

// Backspace takes the last whole character of a text put in the line: never half an emoji.
TEST(ReglasTeclado, BorrarQuitaUnCaracterEntero) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString texto, queda;
    } casos[] = {
        {QStringLiteral("ab") + emoji, QStringLiteral("ab")},
        {emoji + emoji, emoji},
        {QStringLiteral("cafe\u0301"), QStringLiteral("caf")},
        {QStringLiteral("x"), QString()},
        {QString(), QString()},
    };
    // Borrar removes a whole grapheme. "cafe" with a combining acute loses the e and its accent
    // together, leaving "caf".
    for (const auto& c : casos) {
        ReglasTeclado t;
        t.PonerTexto(c.texto);
        t.Borrar();
        EXPECT_EQ(t.Texto, c.queda) << c.texto.toStdString();
    }
}

TEST(ReglasTeclado, VocalesAcentuadas) {
    const std::pair<QChar, QChar> acentos[] = {
        {u'^', QChar(0x0302)}, {u'`', QChar(0x0300)}, {u'¨', QChar(0x0308)}, {u'´', QChar(0x0301)}};
    for (const auto& [acento, combinante] : acentos)
        for (QChar vocal : QStringView(u"aeiouAEIOU")) {
            SCOPED_TRACE(QString(acento).append(vocal).toStdString());
            // Componer must equal the NFC form of the vowel followed by the matching combining
            // mark.
            EXPECT_EQ(ReglasTeclado::Componer(acento, vocal), (QString(vocal) + combinante).normalized(QString::NormalizationForm_C));
        }
    // Text that is not a single vowel gets the accent put in front unchanged, and empty text gives
    // the accent alone.
    EXPECT_EQ(ReglasTeclado::Componer(u'´', QStringLiteral("ee")), QStringLiteral("´ee"));
    EXPECT_EQ(ReglasTeclado::Componer(u'¨', QString()), QStringLiteral("¨"));
}

// Every character key of the form types what the table gives for it.
TEST(FormKeyBoard, CadaTeclaEscribeLaSuya) {
    TfrmKeyBoard kb;
    kb.show();
    QSet<QString> nombres;
    // Key numbers run from 1 to kTeclas. The set of names checks at the end that no two keys share
    // a name.
    for (int n = 1; n <= ReglasTeclado::kTeclas; ++n) {
        const ReglasTeclado::Tecla& tecla = ReglasTeclado::TeclaNumero(n);
        SCOPED_TRACE(tecla.nombre);
        nombres.insert(QString::fromLatin1(tecla.nombre));
        kb.LimpiarTexto();
        pulsar(kb, tecla.nombre);
        // A dead key types nothing by itself. Space makes it emit the accent followed by a space.
        if (tecla.muerta) pulsar(kb, "btnSpace");
        EXPECT_EQ(linea(kb)->text(), tecla.normal.toString() + QLatin1String(tecla.muerta ? " " : ""));
        // The caret must end after the last character the key typed.
        EXPECT_EQ(linea(kb)->cursorPosition(), linea(kb)->text().size());
    }
    EXPECT_EQ(nombres.size(), ReglasTeclado::kTeclas);
    EXPECT_EQ(kb.size(), QSize(838, 361));  // 832 x 355 inside a border of 3
}

TEST(FormKeyBoard, ResultadosAlCerrar) {
    struct Caso {
        const char* nombre;
        std::function<void(TfrmKeyBoard&)> usar;
        int modal;
        const char* resultado;
    };
    // Only Enter and a physical Return keep the "d" typed in this showing. Salir and closing the
    // window return 1 with the text the keyboard was given, and Esc returns 2 with an empty
    // result.
    const Caso casos[] = {
        {"Enter", [](TfrmKeyBoard& kb) { pulsar(kb, "btnD btnEnter"); }, 1, "abcd"},
        {"Salir", [](TfrmKeyBoard& kb) { pulsar(kb, "btnD btnSalir"); }, 1, "abc"},
        {"Esc", [](TfrmKeyBoard& kb) { pulsar(kb, "btnD btnEsc"); }, 2, ""},
        {"cerrado", [](TfrmKeyBoard& kb) { pulsar(kb, "btnD"); kb.close(); }, 1, "abc"},
        // Physical keys go in at the caret; on-screen keys at the end.
        {"teclas físicas",
         [](TfrmKeyBoard& kb) {
             // The caret is at 1, so X goes in after "a" giving "aXbc". btnD then appends at the
             // end for "aXbcd".
             linea(kb)->setCursorPosition(1);
             QTest::keyClicks(linea(kb), QStringLiteral("X"));
             pulsar(kb, "btnD");
             QTest::keyClick(linea(kb), Qt::Key_Return);
         },
         1, "aXbcd"},
        {"Escape físico", [](TfrmKeyBoard& kb) { QTest::keyClick(linea(kb), Qt::Key_Escape); }, 2, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScriptedUi ui;
        ui.onModal<TfrmKeyBoard>([&](TfrmKeyBoard& kb) {
            kb.show();
            c.usar(kb);
            // Each way of closing must hide the form before the handler reads its result.
            EXPECT_FALSE(kb.isVisible());
            return kb.result();
        });
        // frmKeyBoard is a global. It is deleted and reset after each case so no dangling pointer
        // remains.
        frmKeyBoard = new TfrmKeyBoard;
        frmKeyBoard->LimpiarTexto();
        frmKeyBoard->PonerTexto(QStringLiteral("abc"));
        EXPECT_EQ(plataforma::ui::execModal(*frmKeyBoard), c.modal);
        EXPECT_EQ(frmKeyBoard->Resultado(), QString::fromUtf8(c.resultado));
        delete frmKeyBoard;
        frmKeyBoard = nullptr;
    }
}
