<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>RegistrosPallet</name>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>¡Falla en la generación del nuevo pesaje!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>¡El peso de la etiqueta informada es menor que el peso del pesaje!</translation>
    </message>
</context>
<context>
    <name>PalletEstacao</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no encontrado!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>¡Es necesario informar la forma de entrada Lector para la lectura de pallet! </translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>No hay más etiquetas para leer en esta O.P. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>¡Es necesario informar Ignorar Pesaje en la materia prima de la O.P. para la lectura de pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>El(los) producto(s) %1 no pertenece(n) a la familia %2</translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>¡No se encontró el pallet %1, verifique si fue desmontado!</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
</context>
</TS>
