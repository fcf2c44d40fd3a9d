<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>A etiqueta só pode ser impressa depois de gravados os dados. Grave a transação antes de imprimir.</source>
        <translation>La etiqueta solo puede imprimirse después de grabados los datos. Grabe la transacción antes de imprimir.</translation>
    </message>
    <message>
        <source>Etiquetas : 1 de </source>
        <translation>Etiquetas : 1 de </translation>
    </message>
    <message>
        <source>Etiqueta sem número! Não foi possível gerar o número da etiqueta. Verifique os parâmetros de número de etiqueta da empresa.</source>
        <translation>¡Etiqueta sin número! No fue posible generar el número de la etiqueta. Verifique los parámetros de número de etiqueta de la empresa.</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!&#xd;Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>¡Número de Etiqueta inexistente o ya expedida!&#xd;Si la etiqueta fue expedida, utilice la reimpresión.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(</source>
        <translation>Verifique la existencia del Layout Informado(</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: </source>
        <translation>Etiquetas Impresas: </translation>
    </message>
    <message>
        <source> de </source>
        <translation> de </translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la Etiqueta Pallet!</translation>
    </message>
</context>
<context>
    <name>TF_Impressao2Via</name>
    <message>
        <source>Impressão Segunda Via </source>
        <translation>Impresión Segunda Vía </translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Pesquisa o motivo (F3)</source>
        <translation>Busca el motivo (F3)</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!&#xd;Caso a etiqueta for expedida, utilize a reimpressão.</source>
        <translation>¡Número de Etiqueta inexistente o ya expedida!&#xd;Si la etiqueta fue expedida, utilice la reimpresión.</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>¡Motivo Impresión 2ª Vía no Localizado!</translation>
    </message>
    <message>
        <source>É obrigatório informar o motivo da 2ª Via da Etiqueta!</source>
        <translation>¡Es obligatorio informar el motivo de la 2ª Vía de la Etiqueta!</translation>
    </message>
</context>
</TS>
