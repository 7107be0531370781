// Editing: what edit/append/insert/post/cancel/delete leave in the database and in the cursor.
#include "BaseDataset.h"

namespace prueba_bd {
namespace {

// Fixture shared by the editing tests, with helpers that open FAMILIAS and read back what the
// database holds.
class PruebaEdicion : public BaseDataset {
protected:
    // Sets the connection itself, because these tests build Table with no connection; the order by
    // CODIGO fixes the record numbers the tests use.
    void abrirFamilias(Table& t) {
        t.setConnection(&con);
        t.setTableName(QStringLiteral("FAMILIAS"));
        t.setIndexFieldNames(QStringLiteral("CODIGO"));
        t.open();
    }
    // Reads through a separate Query ordered by CODIGO, so the result shows the stored rows and
    // not the cursor's buffer.
    QStringList nombresEnBase() {
        Query q(&con);
        q.setSQL(QStringLiteral("SELECT NOMBRE FROM FAMILIAS ORDER BY CODIGO"));
        q.open();
        return columna(q, QStringLiteral("NOMBRE"));
    }
    // Returns the DatabaseError message or a marker text when nothing is thrown, so a missing
    // error fails the comparison visibly.
    static QString mensaje(const std::function<void()>& f) {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QStringLiteral("(sin error)");
    }
};

TEST_P(PruebaEdicion, AppendInsertaConParametrosYRecogeElAutonumericoYLosValoresPorDefecto) {
    familias({{1, "Bebidas", true, 1}});
    Table t;
    abrirFamilias(t);
    t.append();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    // ID_FAMILIA stays null while inserting; its value only appears after post, read back from the
    // database.
    EXPECT_TRUE(t.fieldByName(QStringLiteral("ID_FAMILIA"))->isNull());
    t.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(2);
    // The apostrophe in the name must reach the database unchanged.
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("O'Brien"));
    t.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    t.post();

    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 2);
    // The appended row becomes the current one, number 2 of 2.
    EXPECT_EQ(t.recNo(), 2);
    const long long id = t.fieldByName(QStringLiteral("ID_FAMILIA"))->asLargeInt();
    EXPECT_EQ(id, valor(QStringLiteral("SELECT ID_FAMILIA FROM FAMILIAS WHERE CODIGO = 2")).toLongLong());
    EXPECT_GT(id, 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOTAS"))->asString(), QStringLiteral("sin notas"));  // read back
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS WHERE ID_FAMILIA = :i"), {{QStringLiteral("i"), id}})
                  .toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ACTIVO FROM FAMILIAS WHERE CODIGO = 2")).toInt(), verdadero());

    // A record with nothing assigned still inserts.
    t.append();
    t.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS")).toInt(), 3);
    EXPECT_FALSE(t.fieldByName(QStringLiteral("ID_FAMILIA"))->isNull());
}

// After next() the current record is C (number 2); insert() opens the new row at position 2, and
// after post it stays there both in the cursor and in CODIGO order.
TEST_P(PruebaEdicion, InsertColocaElRegistroAntesDelActual) {
    familias({{1, "A", true, 1}, {3, "C", true, 3}, {4, "D", true, 4}});
    Table t;
    abrirFamilias(t);
    t.next();
    t.insert();
    EXPECT_EQ(t.recNo(), 2);
    t.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(2);
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("B"));
    t.post();
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(columna(t, QStringLiteral("NOMBRE")), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(nombresEnBase(), (QStringList{"A", "B", "C", "D"}));
}

TEST_P(PruebaEdicion, EditYPostCambianSoloEseRegistro) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}, {3, "C", true, 3}});
    Table t;
    abrirFamilias(t);
    t.next();
    t.edit();
    EXPECT_EQ(t.state(), DatasetState::Edit);
    // modified() is false after edit() and turns true only when a field is set.
    EXPECT_FALSE(t.modified());
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Bé"));
    EXPECT_TRUE(t.modified());
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Bé"));
    EXPECT_EQ(nombresEnBase(), (QStringList{"A", "Bé", "C"}));

    // The same record edited twice in a row.
    t.edit();
    t.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(20);
    t.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT ORDEN FROM FAMILIAS WHERE CODIGO = 2")).toInt(), 20);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS WHERE CODIGO = 2")).toString(), QStringLiteral("Bé"));
}

TEST_P(PruebaEdicion, CancelDescartaYVuelveAlRegistroAnterior) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}});
    Table t;
    abrirFamilias(t);
    t.last();
    t.edit();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("X"));
    // cancel() drops the typed "X" and the field shows the stored "B" again.
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("B"));
    t.first();
    // Cancelling an append removes the new row and brings the cursor back to record 1, where it
    // was before.
    t.append();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Y"));
    t.cancel();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("A"));
    EXPECT_EQ(nombresEnBase(), (QStringList{"A", "B"}));
}

TEST_P(PruebaEdicion, DeleteBorraYElSiguientePasaASerElActual) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}, {3, "C", true, 3}});
    Table t;
    abrirFamilias(t);
    QStringList log;
    // beforeDelete logs the record about to go; afterDelete logs the record that became current
    // after it.
    t.beforeDelete = [&](Dataset& d) {
        log << QStringLiteral("antes ") + d.fieldByName(QStringLiteral("NOMBRE"))->asString();
    };
    t.afterDelete = [&](Dataset& d) {
        log << QStringLiteral("despues ") + d.fieldByName(QStringLiteral("NOMBRE"))->asString();
    };
    t.next();
    t.deleteRecord();
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("C"));
    EXPECT_EQ(t.recordCount(), 2);
    t.deleteRecord();  // the last one: the new last becomes current
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("A"));
    EXPECT_EQ(nombresEnBase(), QStringList{"A"});
    t.edit();  // deleting while editing deletes the stored record
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Z"));
    // While editing, beforeDelete still sees the typed "Z" in the buffer, but the row deleted is
    // the stored one.
    t.deleteRecord();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.bof() && t.eof());
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS")).toInt(), 0);
    // The last entry is "despues " because the table is empty and NOMBRE then reads as an empty
    // string.
    EXPECT_EQ(log, (QStringList{"antes B", "despues C", "antes C", "despues A", "antes Z", "despues "}));
}

// LINEAS has a key of ID_FACTURA and LINEA; a post that breaks it must throw and keep the record
// in its current state with the values typed so far.
TEST_P(PruebaEdicion, UnErrorAlGrabarDejaElRegistroEnEdicionParaCorregirlo) {
    ejecutar(QStringLiteral("INSERT INTO LINEAS (ID_FACTURA, LINEA, TEXTO) VALUES (1, 1, 'primera')"));
    Table t(&con);
    t.setTableName(QStringLiteral("LINEAS"));
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("ID_FACTURA"))->setAsInteger(1);
    t.fieldByName(QStringLiteral("LINEA"))->setAsInteger(1);  // duplicate key
    t.fieldByName(QStringLiteral("TEXTO"))->setAsString(QStringLiteral("segunda"));
    // The failed insert leaves the state Insert, the typed text kept and the count still 1.
    EXPECT_THROW(t.post(), DatabaseError);
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("TEXTO"))->asString(), QStringLiteral("segunda"));
    EXPECT_EQ(t.recordCount(), 1);
    t.fieldByName(QStringLiteral("LINEA"))->setAsInteger(2);
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT TEXTO FROM LINEAS WHERE LINEA = 2")).toString(), QStringLiteral("segunda"));

    // The same for an edit: the composite key is the WHERE.
    t.first();
    t.edit();
    // The row is found by its old key (1, 1), so moving it to LINEA 2 clashes with the row
    // inserted above.
    t.fieldByName(QStringLiteral("LINEA"))->setAsInteger(2);  // clashes with the other line
    t.fieldByName(QStringLiteral("CANTIDAD"))->setAsFloat(1.5);
    EXPECT_THROW(t.post(), DatabaseError);
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("CANTIDAD"))->asFloat(), 1.5);
    t.fieldByName(QStringLiteral("LINEA"))->setAsInteger(3);
    t.post();
    // After the retry with LINEA 3, the row that held "primera" is the one that moved, and there
    // are still two lines.
    EXPECT_EQ(valor(QStringLiteral("SELECT TEXTO FROM LINEAS WHERE LINEA = 3")).toString(), QStringLiteral("primera"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LINEAS")).toInt(), 2);
}

TEST_P(PruebaEdicion, UnRegistroQueOtroHaBorradoNoSeGraba) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}});
    Table t;
    abrirFamilias(t);
    // The row under the cursor is deleted behind its back, so neither a post nor a delete of it
    // finds a row to act on.
    ejecutar(QStringLiteral("DELETE FROM FAMILIAS WHERE CODIGO = 1"));
    t.edit();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("X"));
    EXPECT_EQ(mensaje([&] { t.post(); }), QStringLiteral("El registro ha sido modificado o borrado por otro usuario."));
    // The failed post leaves the record in Edit, and cancel() is needed before the delete is
    // tried.
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.cancel();
    EXPECT_EQ(mensaje([&] { t.deleteRecord(); }),
              QStringLiteral("El registro ha sido modificado o borrado por otro usuario."));

    // Someone else wrote the very value we write: the row is still there and the post goes through.
    t.next();
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET NOMBRE = 'Nuevo' WHERE CODIGO = 2"));
    t.edit();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Nuevo"));
    EXPECT_NO_THROW(t.post());
    EXPECT_EQ(t.state(), DatasetState::Browse);
}

// SUELTA has two rows with A = 1 and one with A null, so a row can only be told apart by all its
// values, null included.
TEST_P(PruebaEdicion, SinClaveConocidaElRegistroSeBuscaPorTodosSusValores) {
    ejecutar(QStringLiteral("INSERT INTO SUELTA (A, B) VALUES (1, 'a')"));
    ejecutar(QStringLiteral("INSERT INTO SUELTA (A, B) VALUES (1, 'b')"));
    ejecutar(QStringLiteral("INSERT INTO SUELTA (A, B) VALUES (NULL, 'c')"));
    Table t(&con);
    t.setTableName(QStringLiteral("SUELTA"));
    t.setIndexFieldNames(QStringLiteral("B"));
    t.open();
    t.next();
    t.edit();
    t.fieldByName(QStringLiteral("B"))->setAsString(QStringLiteral("x"));
    t.post();
    t.last();
    t.edit();
    t.fieldByName(QStringLiteral("A"))->setAsInteger(9);
    t.post();
    // End result, as the checks show: "b" became "x", the row whose A was null got 9, and "a" was
    // deleted.
    t.first();
    t.deleteRecord();
    Query q(&con);
    q.setSQL(QStringLiteral("SELECT A, B FROM SUELTA ORDER BY B"));
    q.open();
    EXPECT_EQ(columna(q, QStringLiteral("B")), (QStringList{"c", "x"}));
    EXPECT_EQ(columna(q, QStringLiteral("A")), (QStringList{"9", "1"}));
}

// Logs the insert and post events, and checks that values set by onNewRecord alone do not make the
// record count as changed.
TEST_P(PruebaEdicion, OnNewRecordPoneValoresYSinCambiosNoSeInserta) {
    familias({{1, "A", true, 1}});
    Table t;
    QStringList log;
    t.beforeInsert = [&](Dataset&) { log << QStringLiteral("beforeInsert"); };
    t.onNewRecord = [&](Dataset& d) {
        log << QStringLiteral("onNewRecord");
        d.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(99);
        d.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    };
    t.afterInsert = [&](Dataset&) { log << QStringLiteral("afterInsert"); };
    t.beforePost = [&](Dataset& d) {
        log << QStringLiteral("beforePost ") + d.fieldByName(QStringLiteral("NOMBRE"))->asString();
    };
    t.afterPost = [&](Dataset&) { log << QStringLiteral("afterPost"); };
    abrirFamilias(t);

    t.append();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ORDEN"))->asInteger(), 99);
    // Values put in by onNewRecord do not set modified(), which is why the next move drops this
    // record.
    EXPECT_FALSE(t.modified());
    t.first();  // nothing typed: the new record goes away
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS")).toInt(), 1);

    t.append();
    t.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(2);
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("B"));
    t.first();  // typed: moving posts it
    EXPECT_EQ(valor(QStringLiteral("SELECT ORDEN FROM FAMILIAS WHERE NOMBRE = 'B'")).toInt(), 99);
    EXPECT_EQ(valor(QStringLiteral("SELECT ACTIVO FROM FAMILIAS WHERE NOMBRE = 'B'")).toInt(), verdadero());
    // The first append logs no beforePost or afterPost because it was never posted.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "beforeInsert", "onNewRecord",
                                "afterInsert", "beforePost B", "afterPost"}));

    // A beforePost that refuses stops the post.
    t.beforePost = [](Dataset&) { throw DatabaseError(QStringLiteral("no")); };
    t.edit();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("C"));
    EXPECT_THROW(t.post(), DatabaseError);
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.cancel();
    EXPECT_EQ(nombresEnBase(), (QStringList{"A", "B"}));
}

// edit() on an empty table switches to Insert, and the post then inserts the row.
TEST_P(PruebaEdicion, EditEnUnConjuntoVacioInserta) {
    Table t;
    abrirFamilias(t);
    t.edit();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("A"));
    t.post();
    EXPECT_EQ(nombresEnBase(), QStringList{"A"});
}

// A text longer than its column is refused by the dataset alike on both engines (the
// desktop file would store it, the server in strict mode refuse it with its own words),
// counting characters as the server does: an emoji is one.
TEST_P(PruebaEdicion, UnTextoMasLargoQueSuColumnaNoSeGraba) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString cuarenta;
    for (int i = 0; i < 40; ++i) cuarenta += emoji;  // 80 UTF-16 units, 40 characters
    const QString largo = QString(41, QLatin1Char('x'));
    Table t;
    abrirFamilias(t);
    // Text columns report their size in characters; CODIGO is not text and reports 0.
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->textSize(), 40);
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO"))->textSize(), 0);

    t.append();
    t.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(1);
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(largo);
    // The dataset refuses the 41 characters itself before writing, so no row reaches the table and
    // the record stays in Insert with the long text kept.
    EXPECT_EQ(mensaje([&] { t.post(); }), QStringLiteral("El texto de NOMBRE tiene 41 caracteres y el campo admite 40."));
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), largo);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS")).toInt(), 0);
    // 40 of these characters fit even though they take 80 UTF-16 units.
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(cuarenta);
    t.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), cuarenta);

    t.edit();
    // NOTAS is measured the same way during an edit, and the stored "sin notas" is left as it was.
    t.fieldByName(QStringLiteral("NOTAS"))->setAsString(cuarenta + QStringLiteral("!"));
    EXPECT_EQ(mensaje([&] { t.post(); }), QStringLiteral("El texto de NOTAS tiene 41 caracteres y el campo admite 40."));
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOTAS"))->asString(), cuarenta + QStringLiteral("!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOTAS FROM FAMILIAS")).toString(), QStringLiteral("sin notas"));
    t.fieldByName(QStringLiteral("NOTAS"))->setAsString(QStringLiteral("corta"));
    t.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOTAS FROM FAMILIAS")).toString(), QStringLiteral("corta"));

    // Only what a post writes is measured: a longer text the desktop file already
    // holds does not stop a change of another field.
    if (motor() == EngineKind::SQLCipher) {
        // The 41 characters are written directly with SQL, outside the dataset, so the long text
        // is already in the table.
        ejecutar(QStringLiteral("UPDATE FAMILIAS SET NOMBRE = :n"), {{QStringLiteral("n"), largo}});
        t.refresh();
        t.edit();
        t.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(7);
        EXPECT_NO_THROW(t.post());
        EXPECT_EQ(valor(QStringLiteral("SELECT ORDEN FROM FAMILIAS")).toInt(), 7);
    }
}

// A record written with other rows in one transaction: writePost takes nothing, so
// a rollback leaves the record being edited as the user left it; once committed,
// takePost takes it as post() would, with the number the database gave it.
TEST_P(PruebaEdicion, UnRegistroEscritoEnUnaTransaccionSeTomaSoloTrasConfirmarla) {
    // writePost sends the row inside the caller's transaction without touching the cursor;
    // takePost afterwards moves it into Browse only if that write is still in the database.
    familias({{1, "A", true, 1}});
    Table t;
    abrirFamilias(t);
    t.append();
    t.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(2);
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("B"));
    {
        // The transaction ends here without commit(), so the insert is undone.
        Transaction tr(con);
        t.writePost();
        EXPECT_EQ(t.state(), DatasetState::Insert);
        // After writePost the record is still in Insert and ID_FAMILIA is not filled in yet.
        EXPECT_TRUE(t.fieldByName(QStringLiteral("ID_FAMILIA"))->isNull());
        // Another row of the same transaction fails: all of it is undone.
    }
    t.takePost();  // nothing was kept to take
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("B"));
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(nombresEnBase(), QStringList{QStringLiteral("A")});

    // Written again, changed in between: what is taken is the last write.
    {
        Transaction tr(con);
        t.writePost();
        // A change made after writePost counts for the next write: this one is rolled back, and
        // the committed write below stores "Be".
        t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Be"));
    }
    t.takePost();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    {
        Transaction tr(con);
        t.writePost();
        tr.commit();
    }
    // After the commit, takePost moves to Browse and reads back the generated ID_FAMILIA and the
    // NOTAS value from the database.
    t.takePost();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID_FAMILIA"))->asLargeInt(),
              valor(QStringLiteral("SELECT ID_FAMILIA FROM FAMILIAS WHERE CODIGO = 2")).toLongLong());
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOTAS"))->asString(), QStringLiteral("sin notas"));  // read back
    EXPECT_EQ(nombresEnBase(), (QStringList{QStringLiteral("A"), QStringLiteral("Be")}));

    // An edit rolled back keeps the edit buffer; the record shows its stored value after a cancel.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Aa"));
    {
        Transaction tr(con);
        t.writePost();
    }
    t.takePost();
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Aa"));
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("A"));
    EXPECT_EQ(nombresEnBase(), (QStringList{QStringLiteral("A"), QStringLiteral("Be")}));
}

// A deletion written with other rows in one transaction: writeDelete takes nothing,
// so a rollback leaves the record current and shown, and the same deletion can run
// again on it; once committed, takeDelete takes it out as deleteRecord() would.
TEST_P(PruebaEdicion, UnBorradoEnUnaTransaccionSeTomaSoloTrasConfirmarla) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}, {3, "C", true, 3}});
    Table t;
    abrirFamilias(t);
    // The cursor is put on CODIGO 2 ("B") before the deletion is written.
    ASSERT_TRUE(t.locate(QStringLiteral("CODIGO"), {2}));
    {
        Transaction tr(con);
        t.writeDelete();
        // Inside the transaction the row is already gone from the database while the cursor still
        // shows it.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS WHERE CODIGO = 2")).toInt(), 0);
        // Another row of the same transaction fails: all of it is undone.
    }
    t.takeDelete();  // nothing was kept to take
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("B"));
    EXPECT_EQ(nombresEnBase(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    {
        Transaction tr(con);
        t.writeDelete();
        tr.commit();
    }
    // After the commit, takeDelete removes B from the cursor and C becomes the current record, as
    // deleteRecord() would leave it.
    t.takeDelete();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("C"));
    EXPECT_EQ(nombresEnBase(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // A record being inserted is only cancelled.
    t.append();
    // On a record being appended there is nothing stored to delete, so writeDelete and takeDelete
    // only cancel it and the count stays 2.
    t.writeDelete();
    t.takeDelete();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 2);
}

MVLT_EN_AMBOS_MOTORES(PruebaEdicion);

}  // namespace
}  // namespace prueba_bd
