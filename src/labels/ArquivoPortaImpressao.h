#pragma once

#include <QString>

// The workstation's printer port files in the process's current folder.
//
// PORT.INI has two users: the port dialog keeps its choice in one "[PORTA] <port>" line
// (the first line of the file), the quarter printer dialog keeps its port in an INI
// section of its own. Each writer replaces only what it owns, so saving one never loses
// the other.
//
// PORTIMPRESSORA.INI is a plain INI file: one section per form, key "PORTIMPRESSORA".
//
// A port file that another user could have written (not owned by this user or root, or
// writable by everyone) is not read: its port would decide which file or device printer
// data is appended to.
namespace ArquivoPortaImpressao {

QString caminhoPortIni();
QString caminhoPortImpressoraIni();

// The port of the "[PORTA] " line; null when the file or the line is missing.
QString lePortaSelecionada(const QString &arquivo = caminhoPortIni());
// Puts "[PORTA] " + port as the first line and keeps every other line of the file.
// Throws ModuleError when the file cannot be written.
void gravaPortaSelecionada(const QString &porta, const QString &arquivo = caminhoPortIni());

// A key of an INI section of the file (the section and key names compared without case);
// padrao when the file, the section or the key is missing.
QString leValor(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao);
// Sets a key of an INI section, keeping the rest of the file. Throws ModuleError.
void gravaValor(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);

} // namespace ArquivoPortaImpressao
