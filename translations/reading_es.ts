<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>LeituraCodigoBarras</name>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>¡Etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de barras inválido!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de barras con origen (%1) inválido!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de barras con banda (%1) inválida!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>¡Registro de faena (%1) inválido!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo Setor: %1! Pelo motivo: %2! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el sector: %1! ¡Por el motivo: %2! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem etiquetas bloqueadas pelo Setor: %1! Pelo motivo: %2 dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Hay etiquetas bloqueadas por el sector: %1! ¡Por el motivo: %2 dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>¡Ninguna procedencia permitida para esta orden de producción! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! </source>
        <translation>¡No es posible dar entrada a esta MP, su procedencia es &quot;%1&quot; y no está permitida para esta orden de producción! </translation>
    </message>
    <message>
        <source>Procedências permitidas: (%1)!</source>
        <translation>¡Procedencias permitidas: (%1)!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de vencimiento pasada (%1) dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de vencimiento pasada (%1)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el proceso de bloqueo de producción dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida.&#xd; A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operación no permitida.&#xd; ¡La etiqueta leída pertenece a la gancheira %1 !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta es de origen &quot;Devolución&quot; y la misma está abierta! ¡Es necesario concluir la devolución para dar salida a esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída no tiene el rastreo informado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>¡Operación no permitida! ¡El rastreo de la orden de producción difiere del rastreo de la etiqueta leída ( %1 ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>¡Esta etiqueta de cuarteo sólo puede leerse en la opción Lector/Balanza!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!&#xd;O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>¡No se permite grabar el SIF %1!&#xd;¡El lote de materia prima %2 de la orden de producción %3 pertenece al SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el desosado!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.&#xd; É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>¡Operación no permitida! La etiqueta está en el depósito de devolución: &quot;%1&quot;.&#xd; ¡Es necesario finalizar el control de calidad para transferir esta etiqueta al depósito de producción!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>Esta etiqueta tiene entrada de recepción física (%1) y la materia prima informada está con la ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>Esta etiqueta no tiene entrada de recepción física y la materia prima está con la recepción ( %1) </translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>¡La etiqueta no pertenece al producto seleccionado! Etiqueta del producto %1 - %2</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>¡Operación no permitida! La cantidad de piezas de la etiqueta es mayor que la cantidad máxima configurada en los parámetros de producción.</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>¡Fecha de faena leída (%1) distinta de la materia prima informada en la OP!</translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!&#xd;Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !&#xd;Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>¡La etiqueta leída no fue generada por el pesaje de cuarteo!&#xd;¡No es posible obtener los datos necesarios para validar las exigencias del destino informado en los ítems de la orden de venta de esta O.P.!&#xd;¡Esta etiqueta no puede leerse en esta O.P.!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>¡Operación no permitida!&#xd;¡Esta canal pertenece a un lote descalificado para el mercado de destino %1!</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.&#xd;Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>No están parametrizadas las procedencias del mercado de destino informado en los ítems de esta orden de producción.&#xd;¡¡¡Acceda al registro de &quot;Destino Faena&quot; e informe las procedencias permitidas!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>El mercado de destino &quot;%1&quot; - %2 de la O.V. no permite canales habilitadas para &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>El mercado de destino &quot;%1&quot; de la O.V. no permite la clasificación Chile &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>¡Operación no permitida! Es necesario informar la fecha de faena de la orden de producción en la pestaña &quot;Lote Materia Prima&quot;.</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). &#xd;</source>
        <translation>La fecha de faena de la orden de producción (%1) no es la misma de la faena de la canal (%2). &#xd;</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino informado en la orden de venta exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino M.I. exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!&#xd;Data Abate: %1&#xd;Sequência: %2</source>
        <translation>¡PH no informado para esta canal!&#xd;Fecha de faena: %1&#xd;Secuencia: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!&#xd;PH Carcaça = %1&#xd;PH Mercado Destino = %2 a %3</source>
        <translation>¡Esta canal no está clasificada por PH!&#xd;PH canal = %1&#xd;PH mercado de destino = %2 a %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. &#xd;E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; - Exportable en la digitación de PH. &#xd;Y el destino informado en la orden de venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. &#xd;E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; o &quot;NR&quot; - Exportable o No exportable en la digitación de PH. &#xd;Y el destino informado en la orden de venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>¡¡La canal pertenece a una cámara que NO está marcada como madurada en la digitación de PH!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. &#xd;E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>El tiempo de maduración - %1 hora(s) -  es mayor que el intervalo entre el cierre y la apertura de la cámara (%2) - %3 hora(s) -. &#xd;Y el destino informado en la orden de venta exige que sea mayor o igual.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1&#xd;Motivo(s) :%2</source>
        <translation>¡Operación no permitida! La canal fue descalificada para el mercado de destino %1&#xd;Motivo(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. &#xd;O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>Esta canal tiene una cronología (%1 - %2) no válida para el destino de la orden de venta, que prevé una cronología de &quot;%3 a %4&quot;. &#xd;¡¡El destino informado en la orden de venta exige que la cronología sea válida!!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>¡Es necesario informar la forma de entrada Lector para leer una etiqueta de gancheira! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es necesario informar la forma de entrada Lector y Balanza para leer productos agrupados por lote! </translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>¡Etiqueta no encontrada en el stock!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>¡Operación no permitida!&#xd;¡Para leer una etiqueta de trazabilidad es necesario informar la forma de entrada &quot;Lector y Balanza&quot;!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!&#xd;CodBar deve ter 16 posições!</source>
        <translation>¡Código de barras inválido!&#xd;¡El código debe tener 16 posiciones!</translation>
    </message>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>¡La etiqueta ya fue leída!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya leída!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>¡Registro de faena (%1) no encontrado!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>¡Operación no permitida!&#xd;¡Esta etiqueta pertenece a la faena de &quot;%1&quot;, distinta de la fecha de faena informada en el lote &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>¡Ya fueron leídas todas las %1 etiquetas informadas en la gancheira!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Pese el producto o aumente la cantidad de piezas de la gancheira.</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>¡Etiqueta de gancheira no encontrada en el sistema! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>¡La gancheira ya fue desmontada el %1 por el usuario %2! </translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>¡Problemas al confirmar el proceso. Proceso cancelado!</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>¡Lectura de etiqueta desactivada en la orden de producción (%1) para esta materia prima!</translation>
    </message>
    <message>
        <source>A Ordem de Produção %1 não foi iniciada pelo Controle de Produção! </source>
        <translation>¡La orden de producción %1 no fue iniciada por el control de producción! </translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el pesaje! ¡Lote de materia prima ya cerrado! </translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! &#xd;Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>¡No es posible iniciar/revertir el pesaje! &#xd;¡No existe orden de producción de riel activa para la empresa %1 !</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1&#xd;</source>
        <translation>¡Operación no permitida! Existe más de una OP activa para la materia prima %1&#xd;</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>¡El lote (%1) secuencia ( %2 ) de este producto no está registrado en la materia prima de la OP %3! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida!&#xd;Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>¡Operación no permitida!&#xd;¡No se generó cuarteo para esta etiqueta!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>¡Este producto no está registrado como materia prima en ninguna de las OP activas! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>¡Operación no permitida! ¡En la OP %1 se indicó que la materia prima %2 debe ser del tipo sobra de producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída es de sobra de producción y en la OP %1 se indicó que la materia prima %2 debe ser de producción normal!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>¡Operación no permitida! ¡Producto no configurado para usar movimiento de producción con etiqueta!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Etiquetas leídas</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Etiqueta manual</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancheira</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en la gancheira!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>¡Cancele la operación o complete la lectura!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>¡Debe confirmar con el botón &quot;OK&quot; o cancelar el proceso con el botón &quot;Cancela&quot; para salir de esta pantalla!</translation>
    </message>
</context>
</TS>
