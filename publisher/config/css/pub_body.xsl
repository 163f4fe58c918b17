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

  <xsl:include href="pub_blocks.xsl"/>
  <xsl:include href="pub_tables.xsl"/>
  <xsl:include href="pub_types.xsl"/>
  <xsl:include href="pub_records.xsl"/>
  <xsl:include href="pub_schedules.xsl"/>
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
  <xsl:variable name="issueText">
    <xsl:variable name="issue" select="$ident/dmAddress/dmIdent/issueInfo | $ident/dmaddres/issno"/>
    <xsl:value-of select="concat($issue/@issueNumber, $issue/@issno)"/>
    <xsl:if test="$issue/@inWork | $issue/@inwork">
      <xsl:value-of select="concat('-', $issue/@inWork, $issue/@inwork)"/>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="dateText">
    <xsl:variable name="date" select="$ident/dmAddress/dmAddressItems/issueDate | $ident/dmaddres/issdate"/>
    <xsl:value-of select="concat($date/@year, '-', $date/@month, '-', $date/@day)"/>
  </xsl:variable>
  <xsl:variable name="titleText">
    <xsl:variable name="title" select="$ident/dmAddress/dmAddressItems/dmTitle | $ident/dmaddres/dmtitle"/>
    <xsl:value-of select="normalize-space($title/techName | $title/techname)"/>
    <xsl:if test="$title/infoName | $title/infoname">
      <xsl:value-of select="concat(' &#8211; ', normalize-space($title/infoName | $title/infoname))"/>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="securityText">
    <xsl:variable name="class" select="concat($status/security/@securityClassification, $status/security/@class)"/>
    <xsl:choose>
      <xsl:when test="$class = '01'"><xsl:value-of select="$wUnclassified"/></xsl:when>
      <xsl:when test="$class != ''"><xsl:value-of select="concat($wClassification, ' ', $class)"/></xsl:when>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="applicText" select="normalize-space(($status/applic/displayText | $status/applic/displaytext)[1])"/>
  <!-- The publication as the header names it: its title and code, else the model. -->
  <xsl:variable name="pubText">
    <xsl:choose>
      <xsl:when test="normalize-space($VXParamPubTitle) != '' or normalize-space($VXParamPubCode) != ''">
        <xsl:value-of select="normalize-space($VXParamPubTitle)"/>
        <xsl:if test="normalize-space($VXParamPubCode) != ''">
          <xsl:value-of select="concat('  ', $VXParamPubCode)"/>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$modelText"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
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

  <!-- "Applicable to:" and the display text of the referenced applicability
       before content authored for part of the product. -->
  <xsl:template name="applicLine">
    <xsl:variable name="applic" select="key('ids', @applicRefId)[self::applic]"/>
    <xsl:if test="$applic">
      <p class="Applic">
        <xsl:value-of select="concat($wApplicableTo, ' ')"/>
        <xsl:choose>
          <xsl:when test="normalize-space($applic/displayText) != ''">
            <xsl:value-of select="normalize-space($applic/displayText)"/>
          </xsl:when>
          <xsl:otherwise><xsl:value-of select="@applicRefId"/></xsl:otherwise>
        </xsl:choose>
      </p>
    </xsl:if>
  </xsl:template>

  <xsl:template match="content">
    <div class="DmContent"><xsl:apply-templates/></div>
  </xsl:template>

  <!-- Identification data inside the content is never printed as text. -->
  <xsl:template match="identAndStatusSection | idstatus | vxinfo | vxlink | refs | applic | reasonForUpdate"/>
</xsl:stylesheet>
