// The programs speak Spanish whatever the machine's locale: their start makes
// Spanish (Spain) the locale of every widget, so a date picker's calendar names the
// months and the days in Spanish. The picture goes to $MVLT_CAPTURAS when it is set.
#include "programas/Arranque.h"

#include "plataforma/ui/DBFecha.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

namespace {

TEST(Idioma, ElArranquePoneElEspanolAunqueLaMaquinaNoLoTenga) {
    const QLocale antes;
    for (const QLocale& maquina : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(maquina.name().toStdString());
        QLocale::setDefault(maquina);
        ponerIdiomaDelPrograma();
        EXPECT_EQ(QLocale().name(), QStringLiteral("es_ES"));

        plataforma::ui::DBDateTimePicker fecha;
        fecha.editor()->setDate(QDate(2026, 12, 14));
        QCalendarWidget* calendario = fecha.editor()->calendarWidget();
        ASSERT_NE(calendario, nullptr);
        calendario->setSelectedDate(QDate(2026, 12, 14));
        calendario->resize(calendario->sizeHint());
        calendario->show();
        const auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        EXPECT_EQ(mes->text(), QStringLiteral("diciembre"));
        // The days' heading: the first row of the month's table, Monday first.
        const auto* tabla = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(tabla, nullptr);
        QStringList dias;
        for (int columna = 0; columna < tabla->model()->columnCount(); ++columna)
            if (const QString dia = tabla->model()->index(0, columna).data().toString(); !dia.isEmpty()) dias << dia;
        EXPECT_EQ(dias, (QStringList{"lun", "mar", "mié", "jue", "vie", "sáb", "dom"}));
        if (const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS"); !carpeta.isEmpty())
            calendario->grab().save(QDir(carpeta).filePath(QStringLiteral("calendario_%1.png").arg(maquina.name())));
    }
    QLocale::setDefault(antes);
}

}  // namespace
