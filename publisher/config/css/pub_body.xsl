<?xml version="1.0" encoding="UTF-8"?>
<!-- The print pages of a data module: the templates shared by every language.
     The including sheet (pub_en.xsl, pub_de.xsl) holds the words ($w...).
     Every output element is one the PDF layout knows; text stands only inside
     blocks; element and class names of the print style sheet are letters and
     digits. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:param name="VXParamMIDescr"/>
  <xsl:param name="VXParamPubCode"/>
  <xsl:param name="VXParamPubTitle"/>
  <!-- The run's words for the module's security class, as the title page and the index print them. -->
  <xsl:param name="VXParamSecurity"/>

  <xsl:include href="pub_blocks.xsl"/>
  <xsl:include href="pub_tables.xsl"/>
  <xsl:include href="pub_types.xsl"/>
  <xsl:include href="pub_records.xsl"/>
  <xsl:include href="pub_schedules.xsl"/>
  <xsl:include href="pub_allocation.xsl"/>
  <xsl:include href="pub_wiring.xsl"/>
  <xsl:include href="pub_repository.xsl"/>

  <xsl:variable name="ident" select="/*/identAndStatusSection | /*/idstatus"/>
  <xsl:variable name="status" select="$ident/dmStatus | $ident/status"/>

  <!-- The module's code as printed: DMC-MODEL-SDC-SYS-SUBSUB-ASSY-DISVAR-INFOVAR-LOC. -->
  <xsl:template name="dmc">
    <xsl:param name="code" select="$ident/dmAddress/dmIdent/dmCode"/>
    <xsl:choose>
      <xsl:when test="$code/@modelIdentCode">
        <xsl:variable name="extension" select="$code/../identExtension"/>
        <xsl:choose>
          <xsl:when test="$extension">
            <xsl:value-of select="concat('DME-', $extension/@extensionProducer, '-', $extension/@extensionCode, '-')"/>
          </xsl:when>
          <xsl:otherwise>DMC-</xsl:otherwise>
        </xsl:choose>
        <xsl:value-of select="concat($code/@modelIdentCode, '-', $code/@systemDiffCode, '-',
          $code/@systemCode, '-', $code/@subSystemCode, $code/@subSubSystemCode, '-', $code/@assyCode, '-',
          $code/@disassyCode, $code/@disassyCodeVariant, '-', $code/@infoCode, $code/@infoCodeVariant, '-',
          $code/@itemLocationCode)"/>
        <xsl:if test="$code/@learnCode">
          <xsl:value-of select="concat('-', $code/@learnCode, $code/@learnEventCode)"/>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="$code/*">
          <xsl:if test="position() = 1">DMC-</xsl:if>
          <xsl:value-of select="."/>
          <xsl:if test="position() != last()">-</xsl:if>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:variable name="dmcText">
    <xsl:call-template name="dmc">
      <xsl:with-param name="code" select="$ident/dmAddress/dmIdent/dmCode | $ident/dmaddres/dmc/avee"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- The texts of the page heads are plain strings: a variable with a body
       would make a tree of its own for every module. -->
  <xsl:variable name="issueNode" select="$ident/dmAddress/dmIdent/issueInfo | $ident/dmaddres/issno"/>
  <xsl:variable name="issueText" select="concat($issueNode/@issueNumber, $issueNode/@issno,
    substring(concat('-', $issueNode/@inWork, $issueNode/@inwork), 1 div boolean($issueNode/@inWork | $issueNode/@inwork)))"/>
  <xsl:variable name="dateNode" select="$ident/dmAddress/dmAddressItems/issueDate | $ident/dmaddres/issdate"/>
  <xsl:variable name="dateText" select="concat($dateNode/@year, '-', $dateNode/@month, '-', $dateNode/@day)"/>
  <xsl:variable name="titleNode" select="$ident/dmAddress/dmAddressItems/dmTitle | $ident/dmaddres/dmtitle"/>
  <xsl:variable name="titleText" select="concat(normalize-space($titleNode/techName | $titleNode/techname),
    substring(concat(' &#8211; ', normalize-space($titleNode/infoName | $titleNode/infoname)),
      1 div boolean($titleNode/infoName | $titleNode/infoname)))"/>
  <xsl:variable name="securityClass" select="concat($status/security/@securityClassification, $status/security/@class)"/>
  <xsl:variable name="securityText" select="concat(normalize-space($VXParamSecurity),
    substring($wUnclassified, 1 div ($securityClass = '01' and normalize-space($VXParamSecurity) = '')),
    substring(concat($wClassification, ' ', $securityClass), 1 div ($securityClass != '' and $securityClass != '01' and
      normalize-space($VXParamSecurity) = '')))"/>
  <xsl:variable name="applicText" select="normalize-space(($status/applic/displayText | $status/applic/displaytext)[1])"/>
  <!-- The publication as the header names it: its title and code, else the model. -->
  <xsl:variable name="pubNamed" select="normalize-space($VXParamPubTitle) != '' or normalize-space($VXParamPubCode) != ''"/>
  <xsl:variable name="pubText" select="concat(
    substring(concat(normalize-space($VXParamPubTitle),
      substring(concat('  ', $VXParamPubCode), 1 div (normalize-space($VXParamPubCode) != ''))), 1 div $pubNamed),
    substring($modelText, 1 div not($pubNamed)))"/>
  <xsl:variable name="modelText" select="normalize-space(concat(
    $ident/dmAddress/dmIdent/dmCode/@modelIdentCode, $ident/dmaddres/dmc/avee/modelic, ' ', $VXParamMIDescr))"/>

  <xsl:template match="/">
    <html>
      <head/>
      <body>
        <xsl:call-template name="headerFooter"/>
        <div class="DmTitleBlock">
          <h1 class="DmTitle"><xsl:value-of select="$titleText"/></h1>
          <div class="DmIdent">
            <xsl:value-of select="concat($dmcText, '   ', $wIssue, ' ', $issueText, '   ', $dateText)"/>
          </div>
          <xsl:if test="$applicText != ''">
            <div class="DmApplic"><xsl:value-of select="concat($wApplicability, ': ', $applicText)"/></div>
          </xsl:if>
        </div>
        <div class="DmBody">
          <xsl:apply-templates select="/*/content"/>
          <xsl:if test="/*/content//footnote">
            <div class="Footnotes">
              <xsl:for-each select="/*/content//footnote">
                <p class="Footnote">
                  <sup><xsl:value-of select="position()"/></sup>
                  <xsl:text> </xsl:text>
                  <xsl:apply-templates select="*/node()"/>
                </p>
              </xsl:for-each>
            </div>
          </xsl:if>
          <div class="DmEnd"><xsl:value-of select="$wEndOfModule"/></div>
        </div>
      </body>
    </html>
  </xsl:template>

  <!-- The running header and footer of every page of the module. -->
  <xsl:template name="headerFooter">
    <headfoot>
      <header underline="1">
        <line>
          <cell pos="left">
            <span class="HfBold"><xsl:value-of select="$pubText"/></span>
          </cell>
          <cell pos="right"><span class="HfBold"><xsl:value-of select="$securityText"/></span></cell>
        </line>
        <line>
          <cell pos="left"><span class="HfText"><xsl:value-of select="$titleText"/></span></cell>
          <cell pos="right"><span class="HfText"><xsl:value-of select="$dmcText"/></span></cell>
        </line>
      </header>
      <footer overline="1">
        <line>
          <cell pos="left">
            <span class="HfText"><xsl:value-of select="concat($dmcText, ' | ', $wIssue, ' ', $issueText, ' | ', $dateText)"/></span>
          </cell>
          <cell pos="right">
            <span class="HfBold"><xsl:value-of select="$wPage"/>&#160;<pagenum/>&#160;<xsl:value-of select="$wOf"/>&#160;<pagecount/></span>
          </cell>
        </line>
        <line>
          <cell pos="center"><span class="HfText"><xsl:value-of select="$applicText"/></span></cell>
        </line>
      </footer>
    </headfoot>
  </xsl:template>

  <!-- "Applicable to:" and the applicability's text before content authored
       for part of the product: the applicability the element refers to
       (applicRefId) and the one written into it (its first child), one line
       each; with "of", those of the nodes given (an item and its group). An
       applicRefId may name a reference to an applicability of the common
       repository (applicRef): the products it names print where a module of
       the run holds that repository, else its identifier, which the
       repository's table of applicabilities resolves. Where most elements
       have neither, the templates that print many call it only for an
       element with one (the call costs more than the test). -->
  <xsl:template name="applicLine">
    <xsl:param name="of" select="."/>
    <xsl:for-each select="key('ids', $of/@applicRefId)/parent::*[self::applic or self::applicRef] | $of/applic">
      <xsl:call-template name="applicPara"/>
    </xsl:for-each>
  </xsl:template>
  <xsl:template name="applicPara">
    <p class="Applic"><xsl:value-of select="concat($wApplicableTo, ' ')"/><xsl:call-template name="applicText"/></p>
  </xsl:template>
  <!-- The text of an applicability: its display text, else what its
       conditions say (property and values, joined by "and" or "or"), else
       for a repository's applicability the products the run's repository
       gives it (vxlink/@text) or its identifier there, else its own. -->
  <xsl:template name="applicText">
    <xsl:choose>
      <xsl:when test="normalize-space(displayText) != ''"><xsl:value-of select="normalize-space(displayText)"/></xsl:when>
      <xsl:when test="assert | evaluate"><xsl:apply-templates select="(assert | evaluate)[1]" mode="applicText"/></xsl:when>
      <xsl:when test="normalize-space(vxlink/@text) != ''"><xsl:value-of select="normalize-space(vxlink/@text)"/></xsl:when>
      <xsl:when test="normalize-space(@applicIdentValue) != ''"><xsl:value-of select="normalize-space(@applicIdentValue)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@id"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="assert" mode="applicText">
    <xsl:choose>
      <xsl:when test="@applicPropertyIdent">
        <xsl:value-of select="concat(@applicPropertyIdent, ': ', @applicPropertyValues)"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space(.)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="evaluate" mode="applicText">
    <xsl:if test="parent::evaluate">(</xsl:if>
    <xsl:for-each select="assert | evaluate">
      <xsl:apply-templates select="." mode="applicText"/>
      <xsl:if test="position() != last()">
        <xsl:value-of select="concat(' ', ../@andOr, ' ')"/>
      </xsl:if>
    </xsl:for-each>
    <xsl:if test="parent::evaluate">)</xsl:if>
  </xsl:template>
  <!-- The elements whose templates print their applicability with applicLine;
       an applicability written into any other element of the content prints
       where it stands. -->
  <xsl:variable name="applicLineOwners" select="concat(' levelledPara proceduralStep figure table captionGroup',
    ' warning caution note reqPersons person supportEquipDescr supplyDescr spareDescr productionMaintData row',
    ' reqTechInfo multimedia ')"/>
  <xsl:template match="content//applic[not(parent::referencedApplicGroup)]">
    <xsl:if test="not(contains($applicLineOwners, concat(' ', local-name(..), ' ')))">
      <xsl:call-template name="applicPara"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="content">
    <div class="DmContent"><xsl:apply-templates/></div>
  </xsl:template>

  <!-- Identification data inside the content is never printed as text. -->
  <xsl:template match="identAndStatusSection | idstatus | vxinfo | vxlink | refs | applic | reasonForUpdate"/>
</xsl:stylesheet>
