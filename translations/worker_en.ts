<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>A etiqueta só pode ser impressa depois de gravados os dados. Grave a transação antes de imprimir.</source>
        <translation>The label can only be printed after the data is saved. Save the transaction before printing.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de </source>
        <translation>Labels : 1 of </translation>
    </message>
    <message>
        <source>Etiqueta sem número! Não foi possível gerar o número da etiqueta. Verifique os parâmetros de número de etiqueta da empresa.</source>
        <translation>Label without a number! The label number could not be generated. Check the company's label number parameters.</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!&#xd;Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>Label number does not exist or was already shipped!&#xd;If the label was shipped, use the reprint.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(</source>
        <translation>Check that the given Layout exists(</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: </source>
        <translation>Labels Printed: </translation>
    </message>
    <message>
        <source> de </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the Pallet Label!</translation>
    </message>
</context>
<context>
    <name>TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Second Copy Printing </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Pesquisa o motivo (F3)</source>
        <translation>Search the reason (F3)</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!&#xd;Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>Label number does not exist or was already shipped!&#xd;If the label was shipped, use the reprint.</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>Second Copy Reason Not Found!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>The reason for the label's second copy is required!</translation>
    </message>
</context>
</TS>
