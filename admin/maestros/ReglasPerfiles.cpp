/*
 * Copies a profile together with its access rows in one transaction that is retried after a
 * deadlock. Also maps the text of an access level to an item of the level list.
 */
#include "admin/maestros/ReglasPerfiles.h"

#include "plataforma/bd/Connection.h"

using namespace plataforma::bd;

CopiaPerfil CopiarPerfil(Connection& c, const QString& origen, const QString& nombre, const QString& descripcion) {
    return retryOnDeadlock(c, [&] {
        Transaction t(c);
        const Params n{{QStringLiteral("n"), nombre}};
        // A name that is already taken is detected before any write. The insert below still
        // catches a duplicate created by another desk in the meantime.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM GUPerfiles WHERE Perfil = :n"), n).toInt() > 0)
            return CopiaPerfil::NombreOcupado;
        // The source's rows are read before the new profile is inserted.
        const auto accesos = c.select(QStringLiteral("SELECT Formulario, Acceso FROM GUAccesoPerfiles WHERE Perfil = :o"),
                                      {{QStringLiteral("o"), origen}});
        try {
            c.execute(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES (:n, :d)"),
                      {{QStringLiteral("n"), nombre}, {QStringLiteral("d"), descripcion}});
        } catch (const DatabaseError& e) {
            // Taken by another desk since the question.
            if (e.kind() == ErrorKind::Duplicate) return CopiaPerfil::NombreOcupado;
            throw;
        }
        // Rows left under the new name are cleared, so the copy gets exactly the source's screens.
        c.execute(QStringLiteral("DELETE FROM GUAccesoPerfiles WHERE Perfil = :n"), n);
        for (int r = 0; r < accesos->rowCount(); ++r)
            c.execute(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES (:n, :f, :a)"),
                      {{QStringLiteral("n"), nombre},
                       {QStringLiteral("f"), accesos->value(r, 0)},
                       {QStringLiteral("a"), accesos->value(r, 1).toInt()}});
        t.commit();
        return CopiaPerfil::Copiado;
    });
}

// Examples: " 2 " gives 2, "" gives 0, "abc" gives 0, and "7" or "-1" give -1.
int ElementoNivel(const QString& acceso) {
    bool numero = false;
    const int nivel = acceso.trimmed().toInt(&numero);
    if (!numero) return 0;
    return nivel >= 0 && nivel <= 3 ? nivel : -1;
}
