<?xml version="1.0" encoding="UTF-8"?>
<!-- Descriptive content of the print pages: levelled paragraphs, lists,
     admonitions, figures, references and inline markup. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:vxout="urn:vx:xslt-output" extension-element-prefixes="vxout">

  <!-- A changed element: a bar in the left margin beside it. What the bar
       stands beside is the element's template of the mode "barred", written
       in place (built apart and copied, the content of nested paragraphs
       would be copied once for every level above it). -->
  <xsl:template name="changeBar">
    <xsl:param name="leadPrinted" select="false()"/>
    <xsl:choose>
      <xsl:when test="@* and (@changeMark = '1' or @change = 'add' or @change = 'modify' or @change = 'mod')">
        <div class="ChangeBar">
          <xsl:apply-templates select="." mode="barred"><xsl:with-param name="leadPrinted" select="$leadPrinted"/></xsl:apply-templates>
        </div>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="." mode="barred"><xsl:with-param name="leadPrinted" select="$leadPrinted"/></xsl:apply-templates>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Levelled paragraphs 1, 1.1, 1.1.1 ... with their titles. -->
  <xsl:template match="levelledPara | levelledParaAlts/levelledPara | para0 | subpara1 | subpara2 | subpara3 | subpara4">
    <!-- What the pages hold so far may be written out before each paragraph. -->
    <vxout:write-out><xsl:fallback/></vxout:write-out>
    <xsl:call-template name="changeBar"/>
  </xsl:template>
  <xsl:template match="levelledPara | levelledParaAlts/levelledPara | para0 | subpara1 | subpara2 | subpara3 | subpara4"
    mode="barred">
    <xsl:variable name="depth" select="count(ancestor::levelledPara | ancestor::para0 | ancestor::subpara1 |
      ancestor::subpara2 | ancestor::subpara3)"/>
    <div class="Level">
      <xsl:if test="@applicRefId or applic"><xsl:call-template name="applicLine"/></xsl:if>
      <xsl:if test="title">
        <xsl:element name="{concat('h', 2 + number($depth &gt; 0) + number($depth &gt; 1))}">
          <xsl:attribute name="class">ParaTitle</xsl:attribute>
          <xsl:value-of select="vxinfo/@num"/>
          <xsl:if test="vxinfo/@num">&#160;&#160;</xsl:if>
          <xsl:apply-templates select="title/node()"/>
        </xsl:element>
      </xsl:if>
      <xsl:if test="@warningRefs or @cautionRefs">
        <xsl:call-template name="citedAdmonitions">
          <xsl:with-param name="refs" select="concat(@warningRefs, ' ', @cautionRefs)"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:apply-templates select="node()[not(self::title)]"/>
    </div>
  </xsl:template>

  <!-- With leadPrinted, the text before the paragraph's first block stands elsewhere (a step's head). -->
  <xsl:template match="para | simplePara | notePara | warningAndCautionPara | attentionListItemPara | p">
    <xsl:param name="leadPrinted" select="false()"/>
    <xsl:call-template name="changeBar"><xsl:with-param name="leadPrinted" select="$leadPrinted"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="para | simplePara | notePara | warningAndCautionPara | attentionListItemPara | p" mode="barred">
    <xsl:param name="leadPrinted" select="false()"/>
    <xsl:if test="@applicRefId or applic"><xsl:call-template name="applicLine"/></xsl:if>
    <xsl:choose>
      <!-- A paragraph holding lists or tables is a division of its own parts. -->
      <xsl:when test="*[contains($paraBlocks, concat(' ', local-name(), ' '))]">
        <div class="Para">
          <xsl:call-template name="mixedContent"><xsl:with-param name="leadPrinted" select="$leadPrinted"/></xsl:call-template>
        </div>
      </xsl:when>
      <xsl:otherwise><p class="Para"><xsl:apply-templates/></p></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The elements a paragraph holds that stand as blocks of their own. -->
  <xsl:variable name="paraBlocks" select="concat(' randomList sequentialList definitionList table figure attentionRandomList',
    ' attentionSequentialList randlist seqlist deflist note caution warning ')"/>

  <!-- The block children of a paragraph; the text and inline elements between
       them go, each run whole, into a paragraph of its own, so that a reference
       never breaks its sentence; runClass is the class of those paragraphs. -->
  <xsl:template name="mixedContent">
    <xsl:param name="leadPrinted" select="false()"/>
    <xsl:param name="runClass" select="'Para'"/>
    <xsl:for-each select="node()">
      <xsl:variable name="blocksBefore"
        select="count(preceding-sibling::*[contains($paraBlocks, concat(' ', local-name(), ' '))])"/>
      <xsl:choose>
        <xsl:when test="self::*[contains($paraBlocks, concat(' ', local-name(), ' '))]">
          <xsl:apply-templates select="."/>
        </xsl:when>
        <!-- Inside a run: printed with the run's first node. -->
        <xsl:when test="preceding-sibling::node()[1][not(self::*[contains($paraBlocks, concat(' ', local-name(), ' '))])]"/>
        <xsl:when test="$leadPrinted and $blocksBefore = 0"/>
        <xsl:otherwise>
          <xsl:variable name="run" select=". | following-sibling::node()[not(self::*[contains($paraBlocks,
            concat(' ', local-name(), ' '))])][count(preceding-sibling::*[contains($paraBlocks,
            concat(' ', local-name(), ' '))]) = $blocksBefore]"/>
          <xsl:if test="normalize-space($run) != '' or $run[self::*]">
            <p class="{$runClass}"><xsl:apply-templates select="$run"/></p>
          </xsl:if>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Lists, each with its title. List items print their content once. -->
  <xsl:template name="listTitle">
    <xsl:if test="title">
      <p class="ListTitle"><xsl:apply-templates select="title/node()"/></p>
    </xsl:if>
  </xsl:template>
  <xsl:template match="randomList | attentionRandomList | randlist">
    <xsl:call-template name="listTitle"/>
    <ul class="List"><xsl:apply-templates select="listItem | attentionRandomListItem | item"/></ul>
  </xsl:template>
  <xsl:template match="sequentialList | attentionSequentialList | seqlist">
    <xsl:call-template name="listTitle"/>
    <ol class="List"><xsl:apply-templates select="listItem | attentionSequentialListItem | item"/></ol>
  </xsl:template>
  <xsl:template match="listItem | attentionRandomListItem | attentionSequentialListItem | randlist/item | seqlist/item">
    <li class="Item">
      <xsl:variable name="parts" select="*[not(self::vxinfo)]"/>
      <xsl:choose>
        <!-- One plain paragraph stands on the marker's line. -->
        <xsl:when test="count($parts) = 1 and $parts[self::para or self::attentionListItemPara][not(*[self::randomList or
          self::sequentialList or self::definitionList or self::table or self::figure])]">
          <xsl:apply-templates select="$parts/node()"/>
        </xsl:when>
        <xsl:otherwise><xsl:apply-templates select="$parts"/></xsl:otherwise>
      </xsl:choose>
    </li>
  </xsl:template>
  <xsl:template match="definitionList | deflist">
    <xsl:call-template name="listTitle"/>
    <table class="DefList">
      <colgroup><col width="1"/><col width="3"/></colgroup>
      <xsl:for-each select="definitionListHeader">
        <tr>
          <td class="DefTerm"><b><xsl:apply-templates select="termTitle/node()"/></b></td>
          <td class="DefText"><b><xsl:apply-templates select="definitionTitle/node()"/></b></td>
        </tr>
      </xsl:for-each>
      <xsl:for-each select="definitionListItem | term">
        <tr>
          <td class="DefTerm"><b><xsl:apply-templates select="listItemTerm/node() | self::term/node()"/></b></td>
          <td class="DefText">
            <xsl:apply-templates select="listItemDefinition/* | following-sibling::def[1]/*"/>
          </td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- Warnings, cautions and notes, boxed with their headings and, below
       them, the applicability; a repository's identification of the text is
       not printed. With keepNext the box stays on the page of what follows
       it (a step's number and text). -->
  <xsl:template match="warning | caution | note">
    <xsl:param name="keepNext" select="false()"/>
    <xsl:variable name="kind" select="local-name()"/>
    <div class="{concat('Box', translate(substring($kind, 1, 1), 'wcn', 'WCN'), substring($kind, 2),
      substring(' KeepNext', 1, 9 * number($keepNext)))}">
      <div class="{concat('Head', translate(substring($kind, 1, 1), 'wcn', 'WCN'), substring($kind, 2))}">
        <xsl:choose>
          <xsl:when test="$kind = 'warning'"><xsl:value-of select="$wWarning"/></xsl:when>
          <xsl:when test="$kind = 'caution'"><xsl:value-of select="$wCaution"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wNote"/></xsl:otherwise>
        </xsl:choose>
      </div>
      <xsl:if test="@applicRefId or applic"><xsl:call-template name="applicLine"/></xsl:if>
      <xsl:apply-templates select="*[not(self::symbol or self::warningIdent or self::cautionIdent)]"/>
    </div>
  </xsl:template>

  <!-- The file types the pages draw. -->
  <xsl:variable name="drawnTypes" select="' png jpg jpeg gif bmp tif tiff svg cgm '"/>
  <!-- Figures: every sheet's converted graphic, scaled to the text width, with its caption; with keepNext on
       the page of what follows it. -->
  <xsl:template match="figure | figureAlts/figure">
    <xsl:param name="keepNext" select="false()"/>
    <xsl:variable name="sheets" select="count(graphic)"/>
    <div class="{concat('Figure', substring(' KeepNext', 1, 9 * number($keepNext)))}">
      <xsl:call-template name="applicLine"/>
      <xsl:for-each select="graphic">
        <div class="Graphic">
          <xsl:choose>
            <xsl:when test="@vxfile and not(contains($drawnTypes, concat(' ', translate(substring-after(@vxfile, '.'),
              'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), ' ')))">
              <!-- An object the pages cannot draw (a 3D model): its file in a frame. -->
              <div class="Placeholder"><xsl:value-of select="concat($wNotPrintable, ' ', @vxfile)"/></div>
            </xsl:when>
            <xsl:when test="@vxstate = 'defect' and not(contains(translate(@vxfile, 'CGM', 'cgm'), '.cgm'))">
              <!-- A raster file that cannot be read: its file in a frame (the PDF library frames a CGM so). -->
              <div class="Placeholder"><xsl:value-of select="concat($wGraphicUnreadable, ' ', @vxfile)"/></div>
            </xsl:when>
            <xsl:when test="@vxfile">
              <img src="{@vxfile}"/>
            </xsl:when>
            <xsl:otherwise>
              <!-- No file: the graphic's name in a frame. -->
              <div class="Placeholder"><xsl:value-of select="concat($wGraphicMissing, ' ', @infoEntityIdent, @boardno)"/></div>
            </xsl:otherwise>
          </xsl:choose>
        </div>
        <div class="FigTitle">
          <xsl:value-of select="concat($wFig, ' ', ../vxinfo/@num, '  ')"/>
          <xsl:apply-templates select="../title/node()"/>
          <xsl:if test="$sheets &gt; 1">
            <xsl:value-of select="concat(' (', $wSheet, ' ', position(), ' ', $wOf, ' ', $sheets, ')')"/>
          </xsl:if>
        </div>
        <xsl:if test="hotspot[@hotspotTitle]">
          <div class="Hotspots">
            <xsl:for-each select="hotspot[@hotspotTitle]">
              <xsl:value-of select="@hotspotTitle"/>
              <xsl:if test="position() != last()">, </xsl:if>
            </xsl:for-each>
          </div>
        </xsl:if>
      </xsl:for-each>
      <xsl:apply-templates select="legend"/>
    </div>
  </xsl:template>

  <!-- A multimedia object prints as a picture where it is one; one that
       cannot be printed (a 3D model, an animation) prints its file in a frame
       where a figure's graphic would stand. Then the title. -->
  <xsl:template match="multimedia">
    <div class="Figure">
      <xsl:call-template name="applicLine"/>
      <xsl:for-each select="multimediaObject">
        <div class="Graphic">
          <xsl:choose>
            <xsl:when test="substring-after(@vxfile, '.') != '' and contains($drawnTypes, concat(' ',
              translate(substring-after(@vxfile, '.'), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz'), ' '))">
              <img src="{@vxfile}"/>
            </xsl:when>
            <xsl:otherwise>
              <div class="Placeholder">
                <xsl:value-of select="concat($wNotPrintable, ' ')"/>
                <xsl:choose>
                  <xsl:when test="@vxfile"><xsl:value-of select="@vxfile"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="@infoEntityIdent"/></xsl:otherwise>
                </xsl:choose>
              </div>
            </xsl:otherwise>
          </xsl:choose>
        </div>
      </xsl:for-each>
      <xsl:if test="title"><div class="FigTitle"><xsl:apply-templates select="title/node()"/></div></xsl:if>
    </div>
  </xsl:template>

  <!-- References print their target's label and never an empty text. -->
  <xsl:template name="targetLabel">
    <xsl:param name="link"/>
    <xsl:choose>
      <xsl:when test="$link/@vxreftag = 'figure' or $link/@vxlang = 'irtt01'"><xsl:value-of select="$wFig"/></xsl:when>
      <xsl:when test="$link/@vxreftag = 'table' or $link/@vxlang = 'irtt02'"><xsl:value-of select="$wTable"/></xsl:when>
      <xsl:when test="$link/@vxlang = 'irtt08' or $link/@vxlang = 'isolationStep' or
        $link/@vxlang = 'isolationProcedureEnd'"><xsl:value-of select="$wStep"/></xsl:when>
      <xsl:when test="$link/@vxlang = 'irtt07'"><xsl:value-of select="$wPara"/></xsl:when>
      <xsl:when test="$link/@vxreftag = 'cascade'"><xsl:value-of select="$wPara"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$wItem"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- A cross reference prints the author's text where it holds one; else
       the name of a required item, the figure and hotspot of a hotspot, or
       the target's label and number. -->
  <xsl:template match="internalRef | xref">
    <xsl:variable name="link" select="vxlink"/>
    <xsl:variable name="referenced" select="key('ids', @internalRefId)/.."/>
    <span class="Ref">
      <xsl:choose>
        <xsl:when test="normalize-space(.) != ''"><xsl:apply-templates/></xsl:when>
        <xsl:when test="$link/@vxreftag = 'hotspot' or @internalRefTargetType = 'irtt11'">
          <xsl:value-of select="concat($wFig, ' ', $link/@num, ', ', $wHotspot, ' ',
            ($referenced/@applicationStructureName | $link/@hs)[1])"/>
          <xsl:if test="$referenced/@hotspotTitle"><xsl:value-of select="concat(' (', $referenced/@hotspotTitle, ')')"/></xsl:if>
        </xsl:when>
        <xsl:when test="($link/@vxlang = 'irtt04' or $link/@vxlang = 'irtt05' or $link/@vxlang = 'irtt06') and
          $link/@text != ''"><xsl:value-of select="$link/@text"/></xsl:when>
        <!-- A required item without a name: its tool, supply or part number. -->
        <xsl:when test="$referenced[self::supportEquipDescr or self::supplyDescr or self::spareDescr]">
          <xsl:call-template name="itemName"><xsl:with-param name="item" select="$referenced"/></xsl:call-template>
        </xsl:when>
        <!-- A zone or an item the work area names: as that reference prints. -->
        <xsl:when test="$referenced[self::zoneRef or self::accessPointRef or self::functionalItemRef]">
          <xsl:apply-templates select="$referenced[1]"/>
        </xsl:when>
        <xsl:when test="$link/@num != ''">
          <xsl:call-template name="targetLabel"><xsl:with-param name="link" select="$link"/></xsl:call-template>
          <xsl:value-of select="concat(' ', $link/@num)"/>
        </xsl:when>
        <xsl:when test="$link/@text != ''"><xsl:value-of select="$link/@text"/></xsl:when>
        <!-- An unnumbered target (an answer option, a list item): its title or
             its text, never its identifier. -->
        <xsl:otherwise>
          <xsl:variable name="target" select="key('ids', concat(@internalRefId, @xrefid))[1]/.."/>
          <xsl:variable name="text">
            <xsl:choose>
              <xsl:when test="$target/title"><xsl:value-of select="normalize-space($target/title)"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="normalize-space($target)"/></xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:choose>
            <xsl:when test="$text != '' and string-length($text) &lt;= 80"><xsl:value-of select="concat('&#8220;', $text, '&#8221;')"/></xsl:when>
            <xsl:when test="$text != ''"><xsl:value-of select="concat('&#8220;', substring($text, 1, 77), '...&#8221;')"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="$wItem"/></xsl:otherwise>
          </xsl:choose>
        </xsl:otherwise>
      </xsl:choose>
    </span>
  </xsl:template>
  <!-- The identifiers of the module: each element's id attribute (its
       element is the attribute's parent). Indexing the attributes reads the
       module once without a test on every element. -->
  <xsl:key name="ids" match="@id" use="."/>
  <!-- An item's name and its short name in brackets after it (either alone
       when the other is missing). -->
  <xsl:template name="nameAndShortName">
    <xsl:param name="item" select="."/>
    <xsl:variable name="name" select="normalize-space($item/name)"/>
    <xsl:variable name="short" select="normalize-space($item/shortName)"/>
    <xsl:value-of select="$name"/>
    <xsl:if test="$short != '' and $name != ''"><xsl:text> (</xsl:text></xsl:if>
    <xsl:value-of select="$short"/>
    <xsl:if test="$short != '' and $name != ''"><xsl:text>)</xsl:text></xsl:if>
  </xsl:template>
  <!-- The name of a required item, else the name of its tool in the run's
       tool repository, else the number of the tool, supply or part it refers to. -->
  <xsl:template name="itemName">
    <xsl:param name="item"/>
    <xsl:variable name="own" select="($item/name | $item/shortName)[normalize-space(.) != ''][1]"/>
    <xsl:variable name="tool" select="$item/toolRef/vxlink/@text[normalize-space(.) != ''][1]"/>
    <xsl:choose>
      <xsl:when test="$own"><xsl:value-of select="normalize-space($own)"/></xsl:when>
      <xsl:when test="$tool"><xsl:value-of select="normalize-space($tool)"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="normalize-space(($item/toolRef/@toolNumber | $item/supplyRqmtRef/@supplyRqmtNumber |
          $item/supplyRef/@supplyNumber | $item/partRef/@partNumberValue | $item//partNumber)[normalize-space(.) != ''][1])"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- References to controls and indicators, functional items, circuit
       breakers, zones and access points print the author's text, else the
       item's name and number as the module defining it gives them, else the
       number the reference holds. -->
  <xsl:template match="functionalItemRef | controlIndicatorRef | circuitBreakerRef | zoneRef | accessPointRef">
    <xsl:variable name="name" select="normalize-space(vxlink/@text)"/>
    <xsl:variable name="number" select="normalize-space((vxlink/@num | @functionalItemNumber[not(../vxlink)] | @controlIndicatorNumber[not(../vxlink)] |
      @circuitBreakerNumber[not(../vxlink)] | @zoneNumber[not(../vxlink)] | @accessPointNumber[not(../vxlink)])[1])"/>
    <span class="Ref">
      <xsl:choose>
        <xsl:when test="normalize-space(.) != ''"><xsl:apply-templates/></xsl:when>
        <xsl:when test="self::zoneRef and $name = ''"><xsl:value-of select="normalize-space(concat($wZone, ' ', $number))"/></xsl:when>
        <xsl:when test="$name != '' and $number != ''"><xsl:value-of select="concat($name, ' (', $number, ')')"/></xsl:when>
        <xsl:when test="$name != ''"><xsl:value-of select="$name"/></xsl:when>
        <xsl:when test="$number != ''"><xsl:value-of select="$number"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$wItem"/></xsl:otherwise>
      </xsl:choose>
    </span>
  </xsl:template>

  <!-- A quantity: its value, then its tolerance after a blank, signed by its
       kind (plus and minus by default); groups apart by a blank. -->
  <xsl:template match="quantityGroup">
    <xsl:if test="preceding-sibling::quantityGroup"><xsl:text> </xsl:text></xsl:if>
    <xsl:apply-templates/>
  </xsl:template>
  <xsl:template match="quantityTolerance">
    <xsl:text> </xsl:text>
    <xsl:choose>
      <xsl:when test="@quantityToleranceType = 'plus'">+</xsl:when>
      <xsl:when test="@quantityToleranceType = 'minus'">&#8722;</xsl:when>
      <xsl:otherwise>&#177;</xsl:otherwise>
    </xsl:choose>
    <xsl:apply-templates/>
  </xsl:template>

  <!-- Captions: the lines of a caption, and the rows of a caption group, apart. -->
  <xsl:template match="caption">
    <b class="Caption">
      <xsl:for-each select="captionLine">
        <xsl:apply-templates/>
        <xsl:if test="position() != last()"><xsl:text> </xsl:text></xsl:if>
      </xsl:for-each>
    </b>
  </xsl:template>
  <!-- A caption group authored for part of the product stands apart, after
       its "Applicable to:" line, so that the groups of two models are told
       apart; otherwise its rows run on in the text. -->
  <xsl:template match="captionGroup[@applicRefId]">
    <div class="CaptionGroup">
      <xsl:call-template name="applicLine"/>
      <div><xsl:call-template name="captionRows"/></div>
    </div>
  </xsl:template>
  <xsl:template match="captionGroup" name="captionRows">
    <xsl:for-each select=".//captionRow">
      <xsl:for-each select="captionEntry">
        <xsl:apply-templates select="caption | captionText"/>
        <xsl:if test="position() != last()"><xsl:text> </xsl:text></xsl:if>
      </xsl:for-each>
      <xsl:if test="position() != last()"><xsl:text>; </xsl:text></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- A reference to a parts catalogue item: its catalogue sequence number. -->
  <xsl:template match="catalogSeqNumberRef">
    <span class="Ref">
      <xsl:value-of select="normalize-space(concat('CSN ', (@vxcsn | @catalogSeqNumberValue)[1], ' ', @figureNumber, ' ', @item))"/>
    </span>
  </xsl:template>

  <!-- A module reference: its code and title. -->
  <xsl:template match="dmRef | refdm">
    <span class="Ref">
      <xsl:call-template name="dmc">
        <xsl:with-param name="code" select="dmRefIdent/dmCode | avee | dmc/avee"/>
      </xsl:call-template>
      <!-- The title in brackets where one is known: the run's link text, the
           reference's own title, else the titles the run found for the target;
           a reference with blank titles to a module outside the run prints
           its code alone. -->
      <xsl:variable name="linkText" select="vxlink/@text[translate(normalize-space(.), '- ', '') != '']"/>
      <xsl:variable name="ownTitle" select="dmRefAddressItems/dmTitle[normalize-space(techName) != '' or
        normalize-space(infoName) != '']"/>
      <xsl:variable name="runTitle" select="@vxtechname[normalize-space(.) != '']"/>
      <xsl:if test="$linkText or $ownTitle or $runTitle">
        <xsl:text> (</xsl:text>
        <xsl:choose>
          <xsl:when test="$linkText"><xsl:value-of select="$linkText"/></xsl:when>
          <xsl:when test="$ownTitle">
            <xsl:value-of select="$ownTitle/techName"/>
            <xsl:if test="normalize-space($ownTitle/infoName) != ''">
              <xsl:if test="normalize-space($ownTitle/techName) != ''"><xsl:text> &#8211; </xsl:text></xsl:if>
              <xsl:value-of select="$ownTitle/infoName"/>
            </xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="$runTitle"/>
            <xsl:if test="normalize-space(@vxinfoname) != ''"><xsl:value-of select="concat(' - ', @vxinfoname)"/></xsl:if>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:text>)</xsl:text>
      </xsl:if>
    </span>
  </xsl:template>
  <!-- A publication reference: its code and title. -->
  <xsl:template match="pmRef">
    <span class="Ref">
      <xsl:variable name="code" select="pmRefIdent/pmCode"/>
      <xsl:variable name="title" select="normalize-space(pmRefAddressItems/pmTitle)"/>
      <xsl:if test="$code/@modelIdentCode">
        <xsl:value-of select="concat('PMC-', $code/@modelIdentCode, '-', $code/@pmIssuer, '-', $code/@pmNumber, '-',
          $code/@pmVolume)"/>
      </xsl:if>
      <xsl:if test="$code/@modelIdentCode and $title != ''"><xsl:text> (</xsl:text></xsl:if>
      <xsl:value-of select="$title"/>
      <xsl:if test="$code/@modelIdentCode and $title != ''"><xsl:text>)</xsl:text></xsl:if>
    </span>
  </xsl:template>
  <!-- The file name of a referenced module in this publication: the run's, else made from the reference's issue. -->
  <xsl:template name="dmFile">
    <xsl:param name="ref"/>
    <xsl:variable name="issue" select="$ref/dmRefIdent/issueInfo"/>
    <xsl:variable name="lang" select="$ref/dmRefIdent/language | $ident/dmAddress/dmIdent/language"/>
    <xsl:choose>
      <xsl:when test="$ref/vxlink/@vxfile"><xsl:value-of select="$ref/vxlink/@vxfile"/></xsl:when>
      <xsl:when test="$issue and $ref/vxlink/@num">
        <xsl:call-template name="dmc"><xsl:with-param name="code" select="$ref/dmRefIdent/dmCode"/></xsl:call-template>
        <xsl:value-of select="concat('_', $issue/@issueNumber, '-', $issue/@inWork, '_',
          translate($lang[1]/@languageIsoCode, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), '-',
          $lang[1]/@countryIsoCode, '.xml')"/>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="externalPubRef | reftp">
    <span class="Ref">
      <xsl:variable name="title" select="normalize-space(.//externalPubTitle | .//pubtitle)"/>
      <xsl:variable name="code" select="normalize-space(.//externalPubCode | .//pubcode)"/>
      <xsl:choose>
        <xsl:when test="$title != '' and $code != ''"><xsl:value-of select="concat($code, ' (', $title, ')')"/></xsl:when>
        <xsl:when test="$title != ''"><xsl:value-of select="$title"/></xsl:when>
        <xsl:when test="$code != ''"><xsl:value-of select="$code"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$wExternalPub"/></xsl:otherwise>
      </xsl:choose>
      <!-- The issue's texts (a date, the issue itself) with a blank between them. -->
      <xsl:for-each select=".//externalPubIssueInfo//text()[normalize-space(.) != '']">
        <xsl:value-of select="concat(substring(', ', 1 + number(position() != 1)), normalize-space(.))"/>
      </xsl:for-each>
    </span>
  </xsl:template>

  <!-- The references of the module (refs) as a list; so are the alternatives of a container module. -->
  <xsl:template match="content/refs | container/refs">
    <div class="Refs">
      <div class="GroupTitle"><xsl:value-of select="$wReferences"/></div>
      <xsl:for-each select="*">
        <xsl:call-template name="applicLine"/>
        <p class="Para"><xsl:apply-templates select="."/></p>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- Inline markup. -->
  <xsl:template match="emphasis[@emphasisType = 'em02'] | emphasis[@emphasisType = 'em03']">
    <i><xsl:apply-templates/></i>
  </xsl:template>
  <xsl:template match="emphasis | emph">
    <b><xsl:apply-templates/></b>
  </xsl:template>
  <xsl:template match="subScript | inf"><sub><xsl:apply-templates/></sub></xsl:template>
  <xsl:template match="superScript | sup"><sup><xsl:apply-templates/></sup></xsl:template>
  <!-- Verbatim text keeps its line breaks and its runs of spaces. -->
  <xsl:template match="verbatimText"><tt><xsl:apply-templates mode="verbatim"/></tt></xsl:template>
  <xsl:template match="*" mode="verbatim"><xsl:apply-templates select="."/></xsl:template>
  <xsl:template match="text()" mode="verbatim">
    <xsl:call-template name="verbatimLines"><xsl:with-param name="text" select="."/></xsl:call-template>
  </xsl:template>
  <xsl:template name="verbatimLines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:value-of select="translate(substring-before($text, '&#10;'), ' &#9;&#13;', '&#160;&#160;')"/>
        <br/>
        <xsl:call-template name="verbatimLines">
          <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="translate($text, ' &#9;&#13;', '&#160;&#160;')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="acronym">
    <xsl:apply-templates select="acronymTerm"/>
    <xsl:if test="acronymDefinition"> (<xsl:apply-templates select="acronymDefinition/node()"/>)</xsl:if>
  </xsl:template>
  <xsl:template match="changeInline">
    <u><xsl:apply-templates/></u>
  </xsl:template>
  <xsl:template match="indexFlag | footnoteRef | inlineSignificantData/@* | symbol | captionGroup/@*"/>
  <!-- Significant data in the text: the text itself, in the line. -->
  <xsl:template match="inlineSignificantData"><xsl:apply-templates/></xsl:template>
  <xsl:template match="footnote">
    <sup><xsl:value-of select="count(preceding::footnote) + 1"/></sup>
  </xsl:template>
  <xsl:template match="legend">
    <div class="Legend"><xsl:apply-templates/></div>
  </xsl:template>
</xsl:stylesheet>
