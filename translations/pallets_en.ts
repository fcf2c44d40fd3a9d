<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>RegistrosPallet</name>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>Failed to create the new weighing!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be zero or less! Check!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The weight must be above zero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>The label's weight is less than the weighed weight!</translation>
    </message>
</context>
<context>
    <name>PalletEstacao</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not found!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>The entry mode Reader is required to read a pallet! </translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>There are no more labels to read in this order. Please check!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>Ignore Weighing must be set on the order's raw material to read a pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>Product(s) %1 do not belong to family %2</translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>Pallet %1 was not found, check whether it was dismantled!</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
</context>
</TS>
