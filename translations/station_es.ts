<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ProdutoEstacao</name>
    <message>
        <source>&apos;%1&apos; não é um código de produto válido.</source>
        <translation>&apos;%1&apos; no es un código de producto válido.</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>¡Este Producto no está registrado como Materia Prima en la OP %1! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>¡Este Producto no pertenece a la Familia %1 o no es el producto seleccionado en la Orden de Producción!</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>¡El Producto %1 no está registrado como Materia Prima en la OP %2! ¡Verifique!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>El Producto %1 no pertenece a la Familia %2</translation>
    </message>
</context>
<context>
    <name>RegrasModoEntrada</name>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡¡Es necesario configurar la IP de la Balanza en Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡¡Es necesario configurar el puerto del Lector en Parámetros de Producción!!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Detalles Entrada Producción</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Lector</translation>
    </message>
    <message>
        <source>Configurar a porta do leitor</source>
        <translation>Configurar el puerto del lector</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Impressora de etiquetas de quarteio</source>
        <translation>Impresora de etiquetas de cuarteo</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>&amp;Retornar Materia Prima</translation>
    </message>
    <message>
        <source>Retornar matéria-prima para a câmara</source>
        <translation>Retornar materia prima a la cámara</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>Carregar gráficos na impressora</source>
        <translation>Cargar gráficos en la impresora</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden Producción</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Lector y Balanza</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Esperando Pesaje ...</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>¡Peso Confirmado!</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Mensaje de Lectura</translation>
    </message>
    <message>
        <source>.. Aguarde executando validações</source>
        <translation>.. Espere, ejecutando validaciones</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Produto &lt;Ctrl+F3&gt;</source>
        <translation>Producto &lt;Ctrl+F3&gt;</translation>
    </message>
    <message>
        <source>Lote&lt;Ctrl+F2&gt;</source>
        <translation>Lote&lt;Ctrl+F2&gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Endereçamento</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Tara Carretilla</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancho</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Varas</translation>
    </message>
    <message>
        <source>Vara</source>
        <translation>Vara</translation>
    </message>
    <message>
        <source>Total Tara</source>
        <translation>Total Tara</translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Pesaje Automático</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Pesaje Manual</translation>
    </message>
    <message>
        <source>Leitura</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirma</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la Lectura de Pesos de la Balanza</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roducto</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Especie</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Tipif.</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Calid.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-Pe&amp;so</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Gancho</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tara</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Última</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Et&amp;iq.</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lote</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Parar</translation>
    </message>
    <message>
        <source>Parar Produção</source>
        <translation>Parar Producción</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Registrado</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 (O.P. %2) não está disponível para pesagem nesta estação.
Verifique a linha, a data, o processo e a situação da ordem.</source>
        <translation>La Orden de Producción %1 (O.P. %2) no está disponible para pesaje en esta estación.
Verifique la línea, la fecha, el proceso y la situación de la orden.</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Etiqueta Reproceso</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Etiqueta Trazabilidad</translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Entrada del Deshuese - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
    <message>
        <source>Porta do Leitor</source>
        <translation>Puerto del Lector</translation>
    </message>
    <message>
        <source>Porta serial do leitor:</source>
        <translation>Puerto serie del lector:</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando Pesaje</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara carretilla no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara gancho no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!<byte value="xd"/>Termine esse processo para poder alterar a gancheira!</source>
        <translation>¡Está iniciada la lectura de Etiquetas de Trazabilidad!<byte value="xd"/>¡Termine ese proceso para poder cambiar el gancho!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual de acuerdo con el producto informado!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara de la Carretilla fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>¡El producto no tiene tara balancín registrada!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>¡Este Lote no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>LEITURA FECHADA</source>
        <translation>LECTURA CERRADA</translation>
    </message>
    <message>
        <source>RETIRE A CARGA DA BALANÇA</source>
        <translation>RETIRE LA CARGA DE LA BALANZA</translation>
    </message>
    <message>
        <source>ESTÁVEL - PRONTA PARA PESAR</source>
        <translation>ESTABLE - LISTA PARA PESAR</translation>
    </message>
    <message>
        <source>INSTÁVEL - AGUARDE</source>
        <translation>INESTABLE - ESPERE</translation>
    </message>
    <message>
        <source>PRONTA - COLOQUE A CARGA</source>
        <translation>LISTA - COLOQUE LA CARGA</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>¡Existen %1 etiquetas de trazabilidad leídas!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>¡La cantidad mínima debe ser %1!</translation>
    </message>
</context>
<context>
    <name>TotaisEstacao</name>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Lector/Bal</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Peso inválido! O peso a gravar deve ser maior que zero.</source>
        <translation>¡Peso inválido! El peso a grabar debe ser mayor que cero.</translation>
    </message>
    <message>
        <source>Peso inválido: &quot;%1&quot;! Informe o peso em quilos, com até três casas decimais (ex.: 12,345).</source>
        <translation>¡Peso inválido: &quot;%1&quot;! Informe el peso en kilos, con hasta tres decimales (ej.: 12,345).</translation>
    </message>
    <message>
        <source>Peso inválido! O peso máximo é 99.999,999 kg.</source>
        <translation>¡Peso inválido! El peso máximo es 99.999,999 kg.</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Produto não permitido!&#xd;O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>¡Producto no permitido!&#xd;El lote de materia prima %1 de la Orden de Producción %2 está relacionado a la recepción [%3] y este producto no fue recibido!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>¡Operación no Permitida! ¡Orden de Producción ya concluida! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>¡Operación no Permitida! ¡Lea la etiqueta antes de realizar el pesaje! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>¡Es necesario elegir la forma de entrada Lector/Balanza para leer una etiqueta de tercero con producto compuesto!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>¡Informe la &quot;Forma de Entrada&quot; para continuar !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>¡Operación no Permitida! ¡Cantidad de piezas agotada! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>¡¡¡Es necesario informar el Lote!!!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>¡¡¡Peso Inválido !!! %1 por encima del peso máximo %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>¡¡¡Peso Inválido !!! %1 por debajo del peso mínimo %2</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara del gancho no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa.</source>
        <translation>Etiqueta no impresa.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en la gancheira!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>¡Cancele la operación o complete la lectura!</translation>
    </message>
</context>
<context>
    <name>GravacaoPesagem</name>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>¡Operación no Permitida! ¡Orden de Producción ya concluida! </translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el Deshuese!</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>¡El valor de la tara del producto no puede ser menor que cero! ¡Verifique en el registro del producto los embalajes registrados, embalaje individual y colectivo!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>¡¡Esta etiqueta ya fue expedida en el sistema!!</translation>
    </message>
</context>
<context>
    <name>RegrasRendimento</name>
    <message>
        <source>O produto </source>
        <translation>El producto </translation>
    </message>
    <message>
        <source> não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> ¡no pertenece a la familia del Trasero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source> não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> ¡no pertenece a la familia de la PA!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source> não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation> ¡no pertenece a la familia del Delantero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>¡Producto no permitido porque no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lote inexistente o no permitido para el usuario o la especie de ganado. ¡¡¡Verifique el registro de lotes!!!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>Lote informado no permitido para el usuario o la especie de ganado código %1. ¡¡¡Verifique los permisos del lote y las especies de ganado!!!</translation>
    </message>
</context>
</TS>
