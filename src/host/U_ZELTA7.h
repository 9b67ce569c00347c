#pragma once

// Small routines every screen calls: the session's user and company, single-value lookups,
// sequences, the server clock, an entity's active flag and the keyed IN-lists of
// ZELTA.CLAUSULA_IN. Each runs one short statement on the main connection of Global_Library.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

QString F_Usuario_Atual();

// The first column of the first row of "SELECT expression FROM table WHERE keyColumn = :1",
// with "AND (condition)" on a second line when a condition is given; as text, or a null
// QVariant when there is no row.
QVariant F_Busca_Valor(const QString &table, const QString &expression, const QString &keyColumn,
                       const QVariant &keyValue, const QString &condition = {});

// A column of the ERP's one-row configuration; a null QVariant when there is no row.
QVariant F_Config(const QString &column);

int F_Empresa_Atual();

// The next value of a sequence; "Sequence NAME não existe!" when it cannot be read.
double F_Proximo_Sequencial(const QString &sequence);

// The server's clock: business dates and times always come from here.
QDateTime F_Data_Servidor();

void P_Limpa_Clausula_In(int key);

// One element of a keyed IN-list, in the column its type asks for (numbers in NUMERO, date-times
// in DATA, texts in CARACTER); any other type is refused with "Tipo de dado inválido!" before
// anything runs.
void P_Insere_Clausula_In(int key, const QVariant &value);
// Many elements of one list in one statement (a screen that fills thousands of rows waits for one
// round trip, not one per row), each in the column of its type; one refused value refuses all.
void P_Insere_Clausula_In(int key, const QVariantList &values);

// The ATIVA flag of an ERP entity (customer, agent); 0 when null or when there is no entity.
int F_Entidade_Ativa(double entityId);
