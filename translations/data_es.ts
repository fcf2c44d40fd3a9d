<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Database</name>
    <message>
        <source>Sem conexão com o banco de dados. Verifique a rede e tente novamente; os dados ainda não gravados continuam na tela.</source>
        <translation>Sin conexión con la base de datos. Verifique la red e intente nuevamente; los datos aún no grabados siguen en la pantalla.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada: repita-a.</source>
        <translation>La conexión con la base de datos se cayó y fue restablecida. La última operación no fue grabada: repítala.</translation>
    </message>
    <message>
        <source>O banco de dados foi atualizado enquanto a estação estava aberta. A última operação não foi gravada: repita-a.</source>
        <translation>La base de datos fue actualizada mientras la estación estaba abierta. La última operación no fue grabada: repítala.</translation>
    </message>
    <message>
        <source>A gravação foi desfeita pelo banco de dados: um comando anterior da mesma transação falhou. Nada foi gravado.</source>
        <translation>La grabación fue deshecha por la base de datos: un comando anterior de la misma transacción falló. No se grabó nada.</translation>
    </message>
    <message>
        <source>A transação já foi encerrada.</source>
        <translation>La transacción ya fue finalizada.</translation>
    </message>
</context>
<context>
    <name>CachedDataSet</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário. Atualize a tela e repita a alteração.</source>
        <translation>El registro fue modificado o eliminado por otro usuario. Actualice la pantalla y repita la modificación.</translation>
    </message>
    <message>
        <source>A gravação alteraria %1 registros em vez de um. Nada foi gravado.</source>
        <translation>La grabación modificaría %1 registros en lugar de uno. No se grabó nada.</translation>
    </message>
</context>
</TS>
